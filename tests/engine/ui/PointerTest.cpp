/*
 * Sends taps, drags and typed text into the interface and checks which control answers and what it
 * reports. A test builds its elements, runs a frame so that they have window rects, acts at window
 * points and then reads values or counts listener calls. Window points have y growing downwards
 * from the top of a 540 by 960 screen, while anchored positions grow upwards. One test replaces
 * that screen with a square one and looks at a canvas through a camera.
 */
#include "UiFixture.h"

#include "engine/base/Log.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Text.h"

#include <glm/gtc/matrix_transform.hpp>

#include <vector>

namespace {

using engine::GameObject;
using engine::Handle;
using namespace engine::ui;

struct Pointer : test::UiFixture {
    /// A 200x80 button centred at window (x, y).
    Button& MakeButton(GameObject& parent, std::string name, glm::vec2 window) {
        // Anchoring to the top left and negating y turns a window point into an anchored position.
        // With the pivot moved to the middle, {270, 480} gives a button from (170, 440) to (370,
        // 520).
        auto& rect = Element(parent, std::move(name), {0, 1}, {200, 80}, {window.x, -window.y});
        rect.pivot = {0.5f, 0.5f};
        rect.Owner().AddComponent<Image>();
        return rect.Owner().AddComponent<Button>();
    }
};

TEST_F(Pointer, TheTopmostTargetTakesTheTapAndAModalBackdropStopsIt) {
    int menuClicks = 0, popupClicks = 0;
    Button& menuButton = MakeButton(canvasObject, "Play", {270, 480});
    menuButton.OnClick().AddListener([&] { ++menuClicks; });
    Frame();
    Tap({270, 480});
    EXPECT_EQ(menuClicks, 1);

    // A popup: a backdrop over the whole screen and its own small button elsewhere.
    auto& popup = engine::ui::CreateElement(canvasObject, "Popup");
    popup.Stretch();
    popup.Owner().AddComponent<Image>().color = {0, 0, 0, 0.5f};
    Button& close = MakeButton(popup.Owner(), "Close", {270, 800});
    close.OnClick().AddListener([&] { ++popupClicks; });
    Frame();

    EXPECT_FALSE(ui.ControlAt({270, 480}));  // the backdrop, which is no control
    EXPECT_TRUE(ui.IsOverInterface({270, 480}));
    Tap({270, 480});
    EXPECT_EQ(menuClicks, 1);
    // Lists only what a tap could reach, so the menu's button under the backdrop is left out
    // although it is active and interactable.
    const auto reachable = ui.ReachableControls();
    ASSERT_EQ(reachable.size(), 1u);
    EXPECT_EQ(reachable[0].object.Get(), &close.Owner());
    EXPECT_EQ(reachable[0].rect, (Rect{{170, 760}, {370, 840}}));
    Tap(reachable[0].rect.Center());
    EXPECT_EQ(popupClicks, 1);

    // With the popup gone, or letting taps through, the menu is reachable again.
    popup.Owner().AddComponent<CanvasGroup>().blocksRaycasts = false;
    Frame();
    ASSERT_TRUE(ui.ControlAt({270, 480}));
    EXPECT_EQ(ui.ControlAt({270, 480})->object.Get(), &menuButton.Owner());
    // The popup takes its own button with it, leaving only the menu's.
    popup.Owner().Destroy();
    Frame();
    EXPECT_EQ(ui.ReachableControls().size(), 1u);
}

TEST_F(Pointer, HiddenDisabledAndMaskedControlsAreNotClicked) {
    int clicks = 0;
    Button& button = MakeButton(canvasObject, "Buy", {270, 480});
    button.OnClick().AddListener([&] { ++clicks; });
    button.interactable = false;
    Frame();
    Tap({270, 480});
    EXPECT_EQ(clicks, 0);
    // A disabled button is still found and says that it is not interactable; it does not let the
    // tap fall through as if it were absent.
    ASSERT_TRUE(ui.ControlAt({270, 480}));
    EXPECT_FALSE(ui.ControlAt({270, 480})->interactable);

    // Made interactable again first, so that being inactive is the only reason the next tap does
    // nothing.
    button.interactable = true;
    button.Owner().SetActive(false);
    Frame();
    Tap({270, 480});
    EXPECT_EQ(clicks, 0);

    // Inside a mask that ends at window y 460, the button's lower part cannot be tapped.
    auto& viewport = Element(canvasObject, "Viewport", {0, 1}, {540, 460}, {270, 0});
    // With the pivot at the top middle, the mask covers the window from x 0 to 540 and y 0 to 460.
    viewport.pivot = {0.5f, 1};
    viewport.Owner().AddComponent<Mask>();
    button.Owner().SetParent(&viewport.Owner());
    button.Owner().SetActive(true);
    auto& rect = *RectTransform::Of(button.Owner());
    // Anchored positions are relative to the parent, so the anchors are set anew under the mask.
    // The button then spans y 420 to 500: the tap at 470 hits the part that is cut off, the one at
    // 450 the part that shows.
    rect.anchorMin = rect.anchorMax = {0.5f, 1};
    rect.anchoredPosition = {0, -460};  // centred on the mask's lower edge
    Frame();
    Tap({270, 470});
    EXPECT_EQ(clicks, 0);
    Tap({270, 450});
    EXPECT_EQ(clicks, 1);
}

TEST_F(Pointer, ADragThatStartsOnAButtonScrollsItsListAndDoesNotClick) {
    auto& viewport = Element(canvasObject, "Viewport", {0.5f, 0.5f}, {540, 400});
    viewport.Owner().AddComponent<Image>();
    viewport.Owner().AddComponent<Mask>().showGraphic = false;
    auto& content = engine::ui::CreateElement(viewport.Owner(), "Content");
    content.anchorMin = {0, 1};
    content.anchorMax = {1, 1};
    content.pivot = {0.5f, 1};
    content.sizeDelta = {0, 0};
    auto& column = content.Owner().AddComponent<VerticalLayout>();
    column.controlChildWidth = column.expandChildWidth = true;
    content.Owner().AddComponent<ContentSizeFitter>().verticalFit = FitMode::PreferredSize;
    ScrollView& scroll = viewport.Owner().AddComponent<ScrollView>();
    scroll.content = &content;
    // Shared by all ten rows, so a click on any of them would be noticed.
    int clicks = 0;
    for (int i = 0; i < 10; ++i) {
        auto& row = Element(content.Owner(), "Row", {0.5f, 0.5f}, {10, 100});
        row.Owner().AddComponent<Image>();
        row.Owner().AddComponent<Button>().OnClick().AddListener([&] { ++clicks; });
    }
    Frame();
    Frame();
    // Ten rows of 100 in a view of 400 leave 600 to scroll, which is the upper end checked after
    // coasting. A normalized position of 1 is the top of the list.
    EXPECT_NEAR(content.Size().y, 1000.0f, 0.01f);
    EXPECT_NEAR(scroll.VerticalNormalizedPosition(), 1.0f, 0.001f);

    // The first row spans window y 280..380; drag it up by 200 pixels.
    Drag({270, 330}, {270, 130});
    EXPECT_EQ(clicks, 0);
    // The content follows the pointer, and its y grows as the list moves up. About 200 of 600
    // scrolled puts the normalized position near 0.67.
    EXPECT_NEAR(content.anchoredPosition.y, 200.0f, 20.0f);
    EXPECT_LT(scroll.VerticalNormalizedPosition(), 0.9f);

    // Released with speed, it coasts on, slows and stays within its ends.
    const float released = content.anchoredPosition.y;
    for (int i = 0; i < 10; ++i) Frame();
    EXPECT_GT(content.anchoredPosition.y, released);
    for (int i = 0; i < 300; ++i) Frame();
    // The speed has to end at zero, not just become small.
    EXPECT_FLOAT_EQ(scroll.Velocity().y, 0.0f);
    EXPECT_LE(content.anchoredPosition.y, 600.0f + 0.5f);

    // Pulled past the top, it springs back.
    scroll.SetVerticalNormalizedPosition(1.0f);
    Frame();
    Drag({270, 300}, {270, 600}, 5);
    // Below zero means that the top of the list has been pulled down past the top of the view.
    EXPECT_LT(content.anchoredPosition.y, -1.0f);
    for (int i = 0; i < 120; ++i) Frame();
    EXPECT_NEAR(content.anchoredPosition.y, 0.0f, 0.5f);

    // A tap without moving still clicks the row.
    Tap({270, 330});
    // The list is back at its top, so the point is on the first row again. The count of 1 also
    // shows that neither drag added a click.
    EXPECT_EQ(clicks, 1);
}

TEST_F(Pointer, AButtonThatDestroysItselfInItsClickHandlerIsSafe) {
    // The count is kept outside this test, so only its change since here is compared.
    const std::size_t errors = engine::log::ErrorCount();
    Button& button = MakeButton(canvasObject, "Close", {270, 480});
    int later = 0;
    // The reference is no longer valid once the click has destroyed the button, so later checks go
    // through the handle, which can tell that its object is gone.
    Handle<Button> handle(button);
    button.OnClick().AddListener([&] { handle->Owner().Destroy(); });
    button.OnClick().AddListener([&] { ++later; });
    Frame();
    Tap({270, 480});
    EXPECT_FALSE(handle.Alive());
    EXPECT_EQ(later, 0);  // the button is gone: the rest of its listeners are skipped
    Tap({270, 480});
    Frame();
    EXPECT_TRUE(ui.ReachableControls().empty());
    EXPECT_EQ(engine::log::ErrorCount(), errors);

    // A listener that throws is logged with the button's name; the frame goes on.
    Button& faulty = MakeButton(canvasObject, "Faulty", {270, 480});
    faulty.OnClick().AddListener([] { throw std::runtime_error("broken listener"); });
    Frame();
    Tap({270, 480});
    // Reaching this line shows that the exception did not leave the tap, and the listener added
    // exactly one error.
    EXPECT_EQ(engine::log::ErrorCount(), errors + 1);
}

TEST_F(Pointer, AWorldSpaceCanvasTakesTapsWhereTheCameraShowsIt) {
    // A sign 2 x 1 world units, at x = 3 in front of a camera that shows x and y from -6 to 6.
    auto& sign = scene.CreateObject("Sign");
    sign.AddComponent<Canvas>().mode = CanvasMode::WorldSpace;
    auto& signRect = *RectTransform::Of(sign);
    signRect.sizeDelta = {200, 100};
    sign.Transform().SetLocalPosition({3, 0, 0});
    // Scales the 200 by 100 canvas units down to 2 by 1 world units.
    sign.Transform().SetLocalScale({0.01f, 0.01f, 1});
    auto& board = engine::ui::CreateElement(sign, "Board");
    board.Stretch();
    board.Owner().AddComponent<Image>();
    int clicks = 0;
    board.Owner().AddComponent<Button>().OnClick().AddListener([&] { ++clicks; });
    input.SetScreenSize({600, 600});
    const glm::mat4 camera = glm::ortho(-6.0f, 6.0f, -6.0f, 6.0f, -10.0f, 10.0f);
    // The matrix is captured by value, so the stored function does not depend on the local
    // variable.
    ui.SetWorldCamera([camera] { return camera; });
    Frame();
    // x = 3 is three quarters across the window; the sign spans 100 by 50 pixels there.
    const auto control = ui.ControlAt({450, 300});
    ASSERT_TRUE(control);
    // Twelve world units over 600 pixels are 50 pixels a unit. The sign's centre is at (3 + 6) *
    // 50 = 450, and its width of 100 puts the left edge at 400.
    EXPECT_NEAR(control->rect.min.x, 400, 0.01f);
    EXPECT_NEAR(control->rect.Width(), 100, 0.01f);
    EXPECT_NEAR(control->rect.Height(), 50, 0.01f);
    EXPECT_FALSE(ui.ControlAt({300, 300}));
    Tap({440, 290});
    EXPECT_EQ(clicks, 1);
}

TEST_F(Pointer, TogglesInAGroupActLikeTabs) {
    ToggleGroup& group = canvasObject.AddComponent<ToggleGroup>();
    std::vector<Toggle*> tabs;
    std::vector<std::string> changes;
    for (int i = 0; i < 3; ++i) {
        auto& rect =
            Element(canvasObject, "Tab" + std::to_string(i), {0, 0}, {180, 80}, {180.0f * i + 90, 40});
        rect.Owner().AddComponent<Image>();
        auto& mark = engine::ui::CreateElement(rect.Owner(), "On").Owner().AddComponent<Image>();
        Toggle& toggle = rect.Owner().AddComponent<Toggle>();
        toggle.checkmark = &mark;
        toggle.group = &group;
        // The index is captured by value because the loop goes on changing it. A change reads as
        // the tab's number and its new state, such as "2+" for the third tab switched on.
        toggle.OnValueChanged().AddListener(
            [&changes, i](bool on) { changes.push_back(std::to_string(i) + (on ? "+" : "-")); });
        tabs.push_back(&toggle);
    }
    // Sets the starting tab without a report, so the list of changes is still empty at the tap.
    tabs[0]->SetIsOnWithoutNotify(true);
    Frame();
    Tap({450, 920});
    // The order matters: the old tab reports that it is off before the new one reports that it is
    // on.
    EXPECT_EQ(changes, (std::vector<std::string>{"0-", "2+"}));
    EXPECT_EQ(group.ActiveToggle(), tabs[2]);
    EXPECT_FALSE(tabs[0]->checkmark->Enabled());
    EXPECT_TRUE(tabs[2]->checkmark->Enabled());
    Tap({450, 920});  // the selected tab stays selected
    EXPECT_EQ(changes.size(), 2u);
}

TEST_F(Pointer, SliderFollowsThePressAndTheDrag) {
    auto& bar = Element(canvasObject, "Volume", {0.5f, 0.5f}, {400, 40});
    bar.Owner().AddComponent<Image>();
    auto& fill = engine::ui::CreateElement(bar.Owner(), "Fill");
    fill.Stretch();
    fill.Owner().AddComponent<Image>();
    Slider& slider = bar.Owner().AddComponent<Slider>();
    slider.fill = &fill;
    // Starts outside the slider's range, so a listener that was never called cannot pass for a
    // value.
    float reported = -1;
    slider.OnValueChanged().AddListener([&](float value) { reported = value; });
    Frame();
    // The bar spans x 70 to 470, so 170 is 100 of its 400 pixels along.
    Tap({170, 480});  // a quarter of the way along
    EXPECT_NEAR(slider.Value(), 0.25f, 0.01f);
    EXPECT_NEAR(reported, 0.25f, 0.01f);
    // Ends 130 pixels past the bar's right end, where the value stops at 1.
    Drag({170, 480}, {600, 480});
    EXPECT_FLOAT_EQ(slider.Value(), 1.0f);
    Frame();
    EXPECT_NEAR(fill.WindowRect().Width(), 400.0f, 0.01f);
}

TEST_F(Pointer, InputFieldTakesTypedTextOnceTapped) {
    auto& box = Element(canvasObject, "Name", {0.5f, 0.5f}, {300, 60});
    box.Owner().AddComponent<Image>();
    auto& label = engine::ui::CreateElement(box.Owner(), "Text");
    label.Stretch();
    Text& text = label.Owner().AddComponent<Text>();
    InputField& field = box.Owner().AddComponent<InputField>();
    field.textComponent = &text;
    field.characterLimit = 8;
    std::string ended;
    field.OnEndEdit().AddListener([&](const std::string& value) { ended = value; });
    Frame();
    // Nothing is focused yet, so these letters are dropped and do not turn up after the tap
    // either.
    input.Type("ignored");
    Frame();
    EXPECT_EQ(field.Value(), "");

    Tap({270, 480});
    EXPECT_TRUE(field.Focused());
    input.Type("Zoë <b>");
    // Takes the first letters in before the key press and the digits are sent.
    Frame();
    input.PressKey("Backspace");
    input.Type("123");
    Frame();
    // Backspace leaves the 6 letters "Zoë <b", so "1" and "2" fit and "3" is dropped. The limit
    // counts letters, not bytes: "ë" takes two bytes in UTF-8 but counts once.
    EXPECT_EQ(field.Value(), "Zoë <b12");  // at most 8 letters
    EXPECT_EQ(text.text, "Zoë <b12");
    // The field has turned markup off on its text, so a typed "<b" is shown as it stands and not
    // read as a tag.
    EXPECT_FALSE(text.richText);
    // Return ends the editing: the field gives up the focus and reports its final value.
    input.PressKey("Return");
    Frame();
    EXPECT_FALSE(field.Focused());
    EXPECT_EQ(ended, "Zoë <b12");
}

}  // namespace
