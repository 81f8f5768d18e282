/*
 * Draws whole interfaces with OpenGL ES into an offscreen framebuffer and checks single pixels of
 * the result. Each test makes the context first and skips itself if there is none, then enables
 * drawing, builds its elements and runs frames to lay them out. It then clears the framebuffer,
 * runs one more frame and reads the pixels back with the top row first, so that window coordinates
 * index them directly. Two of the tests also save the picture as a PNG in the temporary directory,
 * written before the pixel checks so that it is there to look at when one fails.
 */
#include "UiFixture.h"

#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Particles.h"
#include "engine/ui/Sprites.h"
#include "engine/ui/Text.h"

#include <GLES3/gl3.h>
#include <SDL.h>

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>
#pragma GCC diagnostic pop

#include <fmt/format.h>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

#include <array>
#include <cstdint>
#include <filesystem>
#include <vector>

namespace {

using engine::Color;
using engine::GameObject;
using namespace engine::ui;

/// A hidden window with an OpenGL ES 3 context drawing into an offscreen framebuffer.
class OffscreenContext {
public:
    // Each step that fails returns early and leaves _ready false, with the handles not yet made
    // still null or 0 for the destructor to test. On success the context stays current and the
    // framebuffer stays bound, which Clear and Read rely on.
    OffscreenContext(int width, int height) : _width(width), _height(height) {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return;
        // SDL reads these attributes when the window and context are created, so they have to be
        // set before both.
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
        _window = SDL_CreateWindow("interface", 0, 0, width, height, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
        if (!_window) return;
        _context = SDL_GL_CreateContext(_window);
        if (!_context) return;
        SDL_GL_MakeCurrent(_window, _context);
        // The pixels of a hidden window's own framebuffer are not guaranteed to hold what was
        // drawn, so drawing goes to a renderbuffer that belongs to the context.
        glGenFramebuffers(1, &_framebuffer);
        glGenRenderbuffers(1, &_colour);
        glBindRenderbuffer(GL_RENDERBUFFER, _colour);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
        glBindFramebuffer(GL_FRAMEBUFFER, _framebuffer);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, _colour);
        _ready = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    }
    // Goes in the reverse order of creation: the OpenGL objects need their context to be deleted,
    // and the context goes before its window.
    ~OffscreenContext() {
        if (_context) {
            glDeleteRenderbuffers(1, &_colour);
            glDeleteFramebuffers(1, &_framebuffer);
            SDL_GL_DeleteContext(_context);
        }
        if (_window) SDL_DestroyWindow(_window);
        // The video subsystem stays up: shutting it down unloads the driver, whose own small
        // allocations would then read as leaks of this process.
    }
    bool Ready() const { return _ready; }
    // Also sets the viewport to the full size, so a frame drawn next starts from a known state.
    void Clear(Color color) {
        glViewport(0, 0, _width, _height);
        glClearColor(color.r, color.g, color.b, color.a);
        glClear(GL_COLOR_BUFFER_BIT);
    }
    /// RGBA rows from the top.
    std::vector<std::uint8_t> Read() const {
        std::vector<std::uint8_t> bottomUp(static_cast<std::size_t>(_width * _height * 4));
        // Rows of four-byte pixels always meet OpenGL's default pack alignment of 4, so they
        // arrive without padding between them.
        glReadPixels(0, 0, _width, _height, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
        std::vector<std::uint8_t> rows(bottomUp.size());
        const std::size_t stride = static_cast<std::size_t>(_width) * 4;
        // OpenGL hands over the bottom row first. For a height of 960, row 0 is copied to row 959
        // and row 959 to row 0.
        for (int y = 0; y < _height; ++y)
            std::copy_n(bottomUp.begin() + static_cast<std::ptrdiff_t>(y * stride), stride,
                        rows.begin() + static_cast<std::ptrdiff_t>((_height - 1 - y) * stride));
        return rows;
    }

private:
    int _width, _height;
    SDL_Window* _window = nullptr;
    SDL_GLContext _context = nullptr;
    GLuint _framebuffer = 0, _colour = 0;
    // True only once the framebuffer is complete; a context alone is not enough to draw into.
    bool _ready = false;
};

// Fixture with short builders for the elements the pictures repeat. They return references to
// components owned by their objects, so a test can go on adjusting what it got.
struct Picture : test::UiFixture {
    static constexpr Color Ink{0.16f, 0.19f, 0.3f, 1.0f};
    static constexpr Color Accent{0.98f, 0.55f, 0.18f, 1.0f};

    // The text fills its parent, so the parent's rect decides where it sits and the alignment
    // places the words within it. Callers that need another colour than Ink change it on the
    // returned text.
    Text& Label(GameObject& parent, std::string words, float size, Alignment alignment = Alignment::Left) {
        auto& rect = engine::ui::CreateElement(parent, "Label");
        rect.Stretch();
        Text& text = rect.Owner().AddComponent<Text>();
        text.text = std::move(words);
        text.fontSize = size;
        text.color = Ink;
        text.alignment = alignment;
        return text;
    }
    // Adds the image to an element that already exists. A radius of half the height gives fully
    // round ends, as with the toggle's track: 44 high, radius 22.
    Image& Box(RectTransform& rect, Color color, float radius) {
        Image& image = rect.Owner().AddComponent<Image>();
        image.color = color;
        image.cornerRadius = radius;
        return image;
    }
    /// A row of the settings panel: a label on the left, the control on the right.
    RectTransform& Row(GameObject& parent, std::string name, float height) {
        // The width is left to the column, which controls and expands its children's widths. The
        // height is given as a preferred height too, because a column that controls heights asks
        // the layout element for it.
        auto& row = engine::ui::CreateElement(parent, std::move(name));
        row.sizeDelta = {0, height};
        row.Owner().AddComponent<LayoutElement>().preferredHeight = height;
        return row;
    }
};

// The fractions of the point are dropped: (10.7, 10.2) in a picture 540 wide reads pixel (10, 10),
// at byte (10 * 540 + 10) * 4 = 21640. There is no range check, so the point must lie inside the
// picture.
glm::u8vec4 PixelAt(const std::vector<std::uint8_t>& pixels, int width, glm::vec2 at) {
    const std::size_t i =
        (static_cast<std::size_t>(at.y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(at.x)) *
        4;
    return {pixels[i], pixels[i + 1], pixels[i + 2], pixels[i + 3]};
}

// Compares red, green and blue and ignores alpha. The tolerance is in steps of 255 for each
// channel: Accent's red of 0.98 becomes 250, so 238 and above passes by default. Both sides are
// turned into int first, so the difference can be negative.
bool Near(glm::u8vec4 pixel, Color color, int tolerance = 12) {
    const std::array<float, 3> channels{color.r, color.g, color.b};
    for (int c = 0; c < 3; ++c)
        if (std::abs(static_cast<int>(pixel[c]) -
                     static_cast<int>(std::lround(channels[static_cast<std::size_t>(c)] * 255))) > tolerance)
            return false;
    return true;
}

// Builds one panel that uses most kinds of control together, operates two of them through input
// and code, and checks the drawn frame at a few points.
TEST_F(Picture, DrawsAPanelWithTextAndControls) {
#if defined(__SANITIZE_ADDRESS__)
    // The software rasteriser's compiled shaders keep a few allocations for the process's life.
    __lsan::ScopedDisabler driverAllocations;
#endif
    OffscreenContext context(540, 960);
    if (!context.Ready()) GTEST_SKIP() << "no OpenGL ES 3 context: " << SDL_GetError();
    // Enabled only after the context is current, since OpenGL calls need one.
    ui.EnableDrawing();

    // A card in the middle of the screen with a column of rows.
    auto& card = Element(canvasObject, "Card", {0.5f, 0.5f}, {480, 860});
    Image& frame = card.Owner().AddComponent<Image>();
    frame.sprite = "panel";
    frame.type = ImageType::Sliced;
    frame.border = {20, 20, 20, 20};
    frame.color = {0.97f, 0.97f, 1.0f, 1.0f};
    auto& column = engine::ui::CreateElement(card.Owner(), "Column");
    // An inset of 24 on each side leaves the column 432 by 812 of the card's 480 by 860.
    column.Stretch({24, 24}, {24, 24});
    auto& layout = column.Owner().AddComponent<VerticalLayout>();
    // The nine rows add up to 698 in height and the eight gaps to 112, together 810 of the 812
    // available. A further or taller row needs room made elsewhere.
    layout.spacing = 14;
    layout.controlChildWidth = layout.expandChildWidth = true;
    layout.controlChildHeight = true;

    Text& title = Label(Row(column.Owner(), "Title", 64).Owner(), "Railhead", 52, Alignment::Center);
    title.color = Accent;
    title.outlineColor = {0.35f, 0.16f, 0.05f, 1.0f};
    title.outlineWidth = 2.5f;

    auto& wallet = Row(column.Owner(), "Wallet", 48);
    auto& walletRow = wallet.Owner().AddComponent<HorizontalLayout>();
    // The four children are 44 + 150 + 44 + 120 = 358 wide, and three gaps of 10 make it 388,
    // which fits the row's 432.
    walletRow.spacing = 10;
    walletRow.childAlignment = Alignment::Center;
    Element(wallet.Owner(), "Coin", {0.5f, 0.5f}, {44, 44}).Owner().AddComponent<Image>().sprite = "coin";
    auto& coinsText = Element(wallet.Owner(), "Coins", {0.5f, 0.5f}, {150, 48});
    // The layout places the fixed-size element, and the label stretches inside it. A stretched
    // label put straight into the row would have no width of its own to lay out.
    Label(coinsText.Owner(), "<b>1,250</b> <size=18><color=grey>coins</color></size>", 28);
    Element(wallet.Owner(), "Gem", {0.5f, 0.5f}, {44, 44}).Owner().AddComponent<Image>().sprite = "gem";
    auto& gemsText = Element(wallet.Owner(), "Gems", {0.5f, 0.5f}, {120, 48});
    Label(gemsText.Owner(), "<color=#1e9e6a><b>36</b></color> <i>gems</i>", 28);

    Text& story = Label(Row(column.Owner(), "Story", 72).Owner(),
                        "Lay track ahead of the train, mine stones for perks and spend coins on "
                        "<color=#e0603a>upgrades</color>.",
                        20);
    // The sentence is much wider than the row's 432 at this size, so it has to break into lines.
    story.wrap = true;

    auto& sound = Row(column.Owner(), "Sound", 52);
    Label(sound.Owner(), "Sound", 26);
    auto& track = Element(sound.Owner(), "Toggle", {1, 0.5f}, {86, 44});
    Box(track, {0.3f, 0.74f, 0.45f, 1.0f}, 22);
    Toggle& toggle = track.Owner().AddComponent<Toggle>();
    auto& knob = Element(track.Owner(), "Knob", {1, 0.5f}, {36, 36}, {-4, 0});
    // The knob serves as the checkmark, which the toggle enables while it is on and disables while
    // it is off.
    toggle.checkmark = &Box(knob, Color::White(), 18);
    toggle.SetIsOnWithoutNotify(true);

    auto& music = Row(column.Owner(), "Music", 52);
    Label(music.Owner(), "Music", 26);
    auto& bar = Element(music.Owner(), "Slider", {1, 0.5f}, {250, 18});
    Box(bar, {0.85f, 0.87f, 0.93f, 1.0f}, 9);
    auto& fill = engine::ui::CreateElement(bar.Owner(), "Fill");
    fill.Stretch();
    Box(fill, Accent, 9);
    auto& handle = Element(bar.Owner(), "Handle", {0, 0.5f}, {34, 34});
    Box(handle, Color::White(), 17);
    Slider& slider = bar.Owner().AddComponent<Slider>();
    slider.fill = &fill;
    slider.handle = &handle;
    slider.SetValueWithoutNotify(0.6f);

    auto& progress = Row(column.Owner(), "Progress", 28);
    Box(progress, {0.85f, 0.87f, 0.93f, 1.0f}, 14);
    auto& progressFill = engine::ui::CreateElement(progress.Owner(), "Fill");
    progressFill.Stretch();
    Image& filled = Box(progressFill, {0.24f, 0.5f, 0.94f, 1.0f}, 14);
    // The rect keeps the full size of its row; how much of the bar shows is set on the image, and
    // no control drives it.
    filled.type = ImageType::Filled;
    filled.fillAmount = 0.35f;

    auto& name = Row(column.Owner(), "Name", 56);
    Box(name, Color::White(), 12);
    auto& nameText = engine::ui::CreateElement(name.Owner(), "Text");
    // The typed text and the placeholder get the same insets, size and alignment, so the first
    // letter typed appears where the hint began.
    nameText.Stretch({16, 0}, {16, 0});
    Text& typed = nameText.Owner().AddComponent<Text>();
    typed.fontSize = 24;
    typed.color = Ink;
    typed.alignment = Alignment::Left;
    auto& hint = engine::ui::CreateElement(name.Owner(), "Placeholder");
    hint.Stretch({16, 0}, {16, 0});
    Text& placeholder = hint.Owner().AddComponent<Text>();
    placeholder.text = "Your name";
    placeholder.fontSize = 24;
    placeholder.color = {0.6f, 0.62f, 0.7f, 1.0f};
    placeholder.alignment = Alignment::Left;
    InputField& field = name.Owner().AddComponent<InputField>();
    // The field writes its value into one text and turns the other off once there is something to
    // show, which is checked after the name is typed.
    field.textComponent = &typed;
    field.placeholder = &placeholder;

    // A list of stages in a masked viewport.
    auto& viewport = Row(column.Owner(), "Stages", 250);
    Box(viewport, {0.9f, 0.92f, 0.97f, 1.0f}, 0);
    viewport.Owner().AddComponent<Mask>();
    auto& content = engine::ui::CreateElement(viewport.Owner(), "Content");
    // Anchored along the viewport's top edge with its pivot there too, so the list is as wide as
    // the view and grows downwards as its height changes.
    content.anchorMin = {0, 1};
    content.anchorMax = {1, 1};
    content.pivot = {0.5f, 1};
    content.sizeDelta = {0, 0};
    auto& list = content.Owner().AddComponent<VerticalLayout>();
    list.padding = {10, 10, 10, 10};
    list.spacing = 8;
    list.controlChildWidth = list.expandChildWidth = true;
    // Supplies the height that sizeDelta leaves at 0: eight rows of 64, seven gaps of 8 and
    // padding of 20 make 588, against a view of 250. That leaves 338 to scroll.
    content.Owner().AddComponent<ContentSizeFitter>().verticalFit = FitMode::PreferredSize;
    ScrollView& scroll = viewport.Owner().AddComponent<ScrollView>();
    scroll.content = &content;
    for (int stage = 1; stage <= 8; ++stage) {
        auto& row = Element(content.Owner(), "Stage", {0.5f, 0.5f}, {10, 64});
        Box(row, Color::White(), 10);
        auto& text = Element(row.Owner(), "Text", {0, 0.5f}, {300, 64}, {20, 0});
        Label(text.Owner(),
              fmt::format("Stage {}  <color=grey><size=18>{} m</size></color>", stage, stage * 120), 24);
        auto& star = Element(row.Owner(), "Reward", {1, 0.5f}, {40, 40}, {-30, 0});
        star.Owner().AddComponent<Image>().sprite = stage % 2 ? "coin" : "gem";
    }

    auto& play = Row(column.Owner(), "Play", 76);
    Box(play, Accent, 38);
    Button& button = play.Owner().AddComponent<Button>();
    Text& playText = Label(play.Owner(), "PLAY", 34, Alignment::Center);
    playText.color = Color::White();
    playText.outlineColor = {0.55f, 0.25f, 0.05f, 0.8f};
    playText.outlineWidth = 1.5f;
    int clicks = 0;
    button.OnClick().AddListener([&] { ++clicks; });

    const Color background{0.36f, 0.6f, 0.86f, 1.0f};
    // The tap below aims at a window rect, and the scroll position depends on the list's height,
    // so the layout has to be worked out first.
    Frame();
    // Scroll the list a little, type a name and draw.
    scroll.SetVerticalNormalizedPosition(0.8f);
    Tap(name.WindowRect().Center());
    // Typed text goes to the focused field, so the tap on it has to come first; the next frame
    // takes the letters in.
    input.Type("Ada");
    Frame();
    // Wipes what earlier frames may have left, so the picture holds exactly one frame over a known
    // background.
    context.Clear(background);
    world.Frame(1.0 / 60.0);
    const auto pixels = context.Read();

    const auto path = std::filesystem::path(testing::TempDir()) / "interface-fixture.png";
    ASSERT_TRUE(stbi_write_png(path.c_str(), 540, 960, 4, pixels.data(), 540 * 4)) << path;
    std::printf("picture: %s\n", path.c_str());

    // Spot checks: the screen behind, the card, the button's body, the list clipped to its view.
    EXPECT_TRUE(Near(PixelAt(pixels, 540, {10, 10}), background));
    // The card's corner is at (30, 50), so this reads (60, 90). That is past the frame's border of
    // 20 and at the far left of the title row, clear of the centred title.
    EXPECT_TRUE(Near(PixelAt(pixels, 540, card.WindowRect().min + glm::vec2(30, 40)), frame.color));
    // At 60 across, the point is past the corner radius of 38 and still well left of the centred
    // letters.
    EXPECT_TRUE(Near(PixelAt(pixels, 540, play.WindowRect().min + glm::vec2(60, 20)), Accent));
    const Rect view = viewport.WindowRect();
    EXPECT_TRUE(Near(PixelAt(pixels, 540, {view.Center().x, view.min.y - 3}), frame.color));
    EXPECT_EQ(field.Value(), "Ada");
    EXPECT_FALSE(placeholder.Enabled());
    // The corners of the rounded button are cut.
    EXPECT_FALSE(Near(PixelAt(pixels, 540, play.WindowRect().min + glm::vec2(2, 2)), Accent, 40));
    // The button's letters are drawn in white over its body (clear of its cut corners), and cover
    // only some of it.
    const Rect playArea = play.WindowRect();
    // The insets of 24 and 12 keep the scan off the rounded ends: the scan's corner is 14 and 26
    // from the circle's centre, about 30 away, within the radius of 38. White and Accent differ
    // far more in blue than either tolerance, so no pixel counts twice, and outline or blended
    // edge pixels may count as neither.
    int lettered = 0, body = 0;
    for (float y = playArea.min.y + 12.0f; y < playArea.max.y - 12.0f; y += 1.0f)
        for (float x = playArea.min.x + 24.0f; x < playArea.max.x - 24.0f; x += 1.0f) {
            const auto pixel = PixelAt(pixels, 540, {x, y});
            lettered += Near(pixel, Color::White(), 30) ? 1 : 0;
            body += Near(pixel, Accent) ? 1 : 0;
        }
    EXPECT_GT(lettered, 100);
    EXPECT_GT(body, lettered);
}

// Puts a masked card and two playing effects into one frame, so the rounded clip and the particles
// are drawn together by the same pass over the interface.
TEST_F(Picture, DrawsParticlesInsideTheInterfaceAndCutsARoundedMask) {
#if defined(__SANITIZE_ADDRESS__)
    __lsan::ScopedDisabler driverAllocations;
#endif
    OffscreenContext context(540, 960);
    if (!context.Ready()) GTEST_SKIP() << "no OpenGL ES 3 context: " << SDL_GetError();
    ui.EnableDrawing();

    // A card whose picture is cut by the card's rounded shape.
    auto& card = Element(canvasObject, "Card", {0.5f, 0.5f}, {360, 240}, {0, -200});
    Box(card, Color::White(), 48);
    // The same radius as the card's own image, so the child is cut along the edge that the card
    // itself is drawn with.
    card.Owner().AddComponent<Mask>().cornerRadius = 48;
    auto& picture = engine::ui::CreateElement(card.Owner(), "Picture");
    picture.Stretch();
    // Drawn with square corners, so any rounding seen in the result comes from the mask.
    Box(picture, Accent, 0);

    // A counter at the top and coins flying to it from the middle of the screen.
    auto& counter = Element(canvasObject, "Counter", {0, 1}, {170, 60}, {120, -60});
    Box(counter, Ink, 30);
    auto& icon = Element(counter.Owner(), "Icon", {0, 0.5f}, {56, 56}, {30, 0});
    icon.Owner().AddComponent<Image>().sprite = "coin";
    auto& burst = Element(canvasObject, "Burst", {0.5f, 0.5f}, {10, 10}, {0, 120});
    auto& coins = burst.Owner().AddComponent<UIParticleSystem>();
    coins.sprite = "coin";
    coins.playOnAwake = false;
    coins.startLifetime = engine::RandomRange(1.2f);
    coins.startSpeed = engine::RandomRange(300, 520);
    coins.startSize = engine::RandomRange(44, 56);
    coins.drag = 3;
    coins.bursts = {engine::ParticleBurst{0.0f, 14, 1, 0.1f}};
    coins.attractor = &icon.Owner();
    auto& sparks = Element(canvasObject, "Sparks", {0.5f, 0.5f}, {4, 4}, {0, 120});
    // Has no attractor and no sprite, which covers plain coloured particles next to the textured
    // coins.
    auto& dots = sparks.Owner().AddComponent<UIParticleSystem>();
    dots.playOnAwake = false;
    dots.startColor = engine::RandomColor(Accent);
    dots.startSize = engine::RandomRange(14, 20);
    dots.startLifetime = engine::RandomRange(2.0f);
    dots.bursts = {engine::ParticleBurst{0.0f, 10, 1, 0.1f}};

    Frame();
    coins.Play();
    dots.Play();
    // With the drawn frame that follows, about 0.62 s of the coins' 1.2 s life has passed, so all
    // 14 are still in flight.
    for (int i = 0; i < 36; ++i) Frame();  // 0.6 s: the coins are on their way
    const Color background{0.36f, 0.6f, 0.86f, 1.0f};
    context.Clear(background);
    world.Frame(1.0 / 60.0);
    const auto pixels = context.Read();
    const auto path = std::filesystem::path(testing::TempDir()) / "interface-particles.png";
    ASSERT_TRUE(stbi_write_png(path.c_str(), 540, 960, 4, pixels.data(), 540 * 4)) << path;
    std::printf("picture: %s\n", path.c_str());

    const Rect box = card.WindowRect();
    // The point 3 in from both sides is 45 * 1.41 = 64 from the corner circle's centre, outside
    // the radius of 48. The next one, 60 across, is past the corner, where the edge is straight.
    EXPECT_TRUE(Near(PixelAt(pixels, 540, box.min + glm::vec2(3, 3)), background));  // the corner is cut
    EXPECT_TRUE(Near(PixelAt(pixels, 540, box.min + glm::vec2(60, 4)), Accent));
    EXPECT_TRUE(Near(PixelAt(pixels, 540, box.Center()), Accent));
    // Some coin is drawn between the burst and the counter.
    int coloured = 0;
    // The simulation has not moved since the frame was drawn, so the positions match the pixels;
    // running a frame before this loop would break that.
    for (const auto& particle : coins.Simulation().Particles()) {
        const glm::vec2 at =
            RectTransform::Of(canvasObject)->LocalToWindowPoint(coins.CanvasPosition(particle));
        // A particle may be outside the window, where PixelAt would index past the picture.
        if (at.x < 0 || at.y < 0 || at.x >= 540 || at.y >= 960) continue;
        if (!Near(PixelAt(pixels, 540, at), background, 30)) ++coloured;
    }
    // At least 8 of the 14 coins must show, which leaves room for some that are off the window or
    // hard to tell from the background.
    EXPECT_GT(coloured, 7);
}

// Shrinks a finely striped sprite and expects its stripes to blend into purple instead of showing
// as red or blue.
TEST_F(Picture, ASpriteDrawnSmallShowsTheAverageOfItsTexels) {
#if defined(__SANITIZE_ADDRESS__)
    __lsan::ScopedDisabler driverAllocations;
#endif
    OffscreenContext context(540, 960);
    if (!context.Ready()) GTEST_SKIP() << "no OpenGL ES 3 context: " << SDL_GetError();
    ui.EnableDrawing();

    // Stripes of red and blue one texel wide, 63 by 64 so that one side is odd, drawn at a quarter
    // of their size: the smaller levels of the sprite are what is read.
    constexpr glm::ivec2 Size{63, 64};
    std::vector<std::uint8_t> rgba;
    // Even columns are red and odd ones blue: 32 against 31, so the average is almost exactly half
    // of each. The bytes must come to 63 * 64 * 4 = 16128 to match the size given with them.
    for (int y = 0; y < Size.y; ++y)
        for (int x = 0; x < Size.x; ++x)
            rgba.insert(rgba.end(), {x % 2 ? std::uint8_t{0} : std::uint8_t{255}, 0,
                                     x % 2 ? std::uint8_t{255} : std::uint8_t{0}, 255});
    engine::ui::AddSprite("stripes", Size, std::move(rgba));
    // At 16 pixels for 63 texels, each pixel covers about four stripes.
    auto& stripes = Element(canvasObject, "Stripes", {0.5f, 0.5f}, {16, 16}, {0, 0});
    stripes.Owner().AddComponent<Image>().sprite = "stripes";

    Frame();
    // White has full green, so the check below also fails if the sprite is not drawn at all.
    context.Clear(Color::White());
    world.Frame(1.0 / 60.0);
    const auto pixels = context.Read();
    const auto centre = PixelAt(pixels, 540, stripes.WindowRect().Center());
    // Half is 128 of 255, so red and blue may lie between 104 and 152 and green may reach 24. A
    // pure stripe, with 255 in one channel and 0 in the other, is far outside.
    EXPECT_TRUE(Near(centre, Color{0.5f, 0.0f, 0.5f, 1.0f}, 24))
        << int(centre.r) << ' ' << int(centre.g) << ' ' << int(centre.b);
}

}  // namespace
