#include "engine/assets/Registry.h"
#include "engine/host/Application.h"
#include "engine/host/Driver.h"
#include "engine/host/TempFolder.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>
#include <boost/describe/class.hpp>
#include <nlohmann/json.hpp>

// Reads the pictures back; private to this file.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#include <stb_image.h>
#pragma GCC diagnostic pop

#include <set>

namespace {

using engine::GameObject;
using engine::Handle;
using Json = nlohmann::json;
namespace ui = engine::ui;

/// A screen of the fixture, referring to its controls as a feature's view does.
class DriveMenuView : public engine::Component {
public:
    Handle<ui::Button> _playButton;
    Handle<ui::Button> _shopButton;
    Handle<ui::Toggle> _soundToggle;
    BOOST_DESCRIBE_CLASS(DriveMenuView, (), (_playButton, _shopButton, _soundToggle), (), ())
};
RAILHEAD_COMPONENT(DriveMenuView);

/// The driver over the real interface: a menu with a button and a toggle, and a popup whose
/// backdrop covers a second button.
struct DriverInterface : testing::Test {
    TempFolder folder;
    std::shared_ptr<engine::SimulatedWallClock> wallClock = std::make_shared<engine::SimulatedWallClock>(0);
    engine::Application application{Options(), wallClock};
    engine::Driver driver{application, *wallClock};
    int playClicks = 0, shopClicks = 0;

    engine::Options Options() {
        engine::Options options;
        options.dataDir = folder.Path();
        options.assetDirs = {engine::BuiltInAssetsDir()};
        options.seed = 1;
        return options;
    }

    /// A 200x80 control centred at window (x, y), with a label.
    template <typename Control>
    Control& Make(GameObject& parent, std::string name, glm::vec2 window, std::string label) {
        auto& rect = ui::CreateElement(parent, std::move(name));
        rect.Place({0, 1}, {200, 80}, {window.x, -window.y});
        rect.pivot = {0.5f, 0.5f};
        rect.Owner().AddComponent<ui::Image>();
        auto& control = rect.Owner().template AddComponent<Control>();
        ui::CreateElement(rect.Owner(), "Label").Owner().AddComponent<ui::Text>().text = std::move(label);
        return control;
    }

    void SetUp() override {
        auto& scene = application.World().CreateScene("Menu");
        GameObject& canvas = scene.CreateObject("Canvas");
        canvas.AddComponent<ui::Canvas>();
        auto& view = canvas.AddComponent<DriveMenuView>();
        view._playButton = Make<ui::Button>(canvas, "Play", {270, 300}, "Play");
        view._shopButton = Make<ui::Button>(canvas, "Shop", {270, 700}, "Shop");
        view._soundToggle = Make<ui::Toggle>(canvas, "Sound", {270, 400}, "Sound");
        view._playButton->OnClick().AddListener([this] { ++playClicks; });
        view._shopButton->OnClick().AddListener([this] { ++shopClicks; });

        auto& popup = ui::CreateElement(canvas, "Popup");
        popup.Stretch({0, 0}, {0, 560});  // the lower part of the screen, over the shop
        popup.Owner().AddComponent<ui::Image>().color = {0, 0, 0, 0.5f};
        Run("wait 0.05");
    }

    Json Run(std::string_view line) { return Json::parse(driver.Execute(line)); }
};

TEST_F(DriverInterface, TapsGoThroughTheInterfacesOwnHitTesting) {
    EXPECT_EQ(Run("tap DriveMenuView._playButton")["ok"], true);
    EXPECT_EQ(playClicks, 1);

    auto covered = Run("tap DriveMenuView._shopButton");
    EXPECT_EQ(covered["ok"], false);
    EXPECT_NE(covered["error"].get<std::string>().find("would reach nothing"), std::string::npos) << covered;
    EXPECT_EQ(Run("tap 270 700")["ok"], true);  // a tap by position lands on the backdrop
    EXPECT_EQ(shopClicks, 0);

    EXPECT_EQ(Run("find DriveMenuView._soundToggle")["matches"][0]["value"], false);
    EXPECT_EQ(Run("tap DriveMenuView._soundToggle")["ok"], true);
    EXPECT_EQ(Run("find DriveMenuView._soundToggle")["matches"][0]["value"], true);
}

TEST_F(DriverInterface, FindAndButtonsDescribeWhatIsOnTheScreen) {
    auto play = Run("find DriveMenuView._playButton")["matches"];
    ASSERT_EQ(play.size(), 1u);
    EXPECT_EQ(play[0]["name"], "Play");
    EXPECT_EQ(play[0]["active"], true);
    EXPECT_EQ(play[0]["text"], "Play");  // a control shows its label's text
    EXPECT_EQ(play[0]["rect"], Json({170.0, 260.0, 200.0, 80.0}));

    const auto buttons = Run("buttons")["buttons"];
    std::set<std::string> names;
    for (auto& button : buttons) names.insert(button["name"]);
    EXPECT_EQ(names, (std::set<std::string>{"Play", "Sound"}));
}

/// The pixel at (x, y) of a PNG, as RGBA.
glm::u8vec4 PixelOf(const std::filesystem::path& file, int x, int y, glm::ivec2* size = nullptr) {
    int width = 0, height = 0, channels = 0;
    stbi_uc* pixels = stbi_load(file.c_str(), &width, &height, &channels, 4);
    if (!pixels) return glm::u8vec4(0);
    if (size) *size = {width, height};
    const stbi_uc* at = pixels + (static_cast<std::size_t>(y) * width + x) * 4;
    glm::u8vec4 pixel(at[0], at[1], at[2], at[3]);
    stbi_image_free(pixels);
    return pixel;
}

TEST_F(DriverInterface, AShotDrawsTheFrameAsItStandsWithTheOutlinesWhenAsked) {
    driver.SetGraphicsFactory([this] {
        return engine::CreateGraphics(application, {"Railhead", {540, 960}}, /*visible=*/false);
    });
    const auto frames = application.World().Clock().FrameCount();
    ASSERT_EQ(Run("shot " + (folder / "plain.png").string()), Json({{"ok", true}}));
    ASSERT_EQ(Run("shot " + (folder / "outlined.png").string() + " outlines"), Json({{"ok", true}}));
    EXPECT_EQ(application.World().Clock().FrameCount(), frames);  // no time passed

    glm::ivec2 size;
    const auto inside = PixelOf(folder / "plain.png", 200, 300, &size);  // on the play button
    EXPECT_EQ(size, glm::ivec2(540, 960));
    EXPECT_EQ(PixelOf(folder / "outlined.png", 200, 300), inside);
    // The button's left edge: its own colour plainly, the controls' outline colour when outlined.
    const auto edge = PixelOf(folder / "outlined.png", 170, 300);
    EXPECT_NE(edge, PixelOf(folder / "plain.png", 170, 300));
    EXPECT_GT(edge.r, edge.b);  // orange, not the blue of other rectangles

    EXPECT_EQ(Run("shot " + (folder / "missing" / "x.png").string())["ok"], false);
}

}  // namespace
