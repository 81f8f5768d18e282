/*
 * Exercises small interface components on a simulated screen: tabs, gestures, map scrolling, a
 * projected shadow, a spinner, a switch, tap sparks, links and number formats. The shared stand
 * joins a pointer input to an interface that routes it, and time passes only when a test asks for
 * frames. Tests either drive the pointer through that route or call a component's handlers
 * directly, then look at transforms, active flags and recorded events. Positions are in window
 * pixels with y growing downwards, while world heights grow upwards.
 */
#include "../../platform/RecordingSystemLinks.h"
#include "core/Formatting/NumberFormat.h"
#include "core/LogCapture.h"
#include "engine/base/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Interface.h"
#include "engine/ui/Particles.h"
#include "engine/ui/Text.h"
#include "game/MainMenu/MenuStand.h"
#include "game/UIUtils/FormatingExtensions.h"
#include "game/UIUtils/GestureDetector.h"
#include "game/UIUtils/HorizontalToggle.h"
#include "game/UIUtils/LinkOpener.h"
#include "game/UIUtils/ScreenClickFeedback.h"
#include "game/UIUtils/SimpleShadowProjector.h"
#include "game/UIUtils/SimpleTabView.h"
#include "game/UIUtils/VerticalScrollInput.h"

#include <gtest/gtest.h>
#include <glm/gtc/quaternion.hpp>

namespace {

/// The menu's stand with a finger and an interface that routes it.
struct Screen : menutest::MenuStand {
    engine::Input input;
    // Takes the world from the base class and the input declared just above, so it has to stay
    // below `input`.
    engine::ui::Interface ui{world, input};

    // Advances the world by sixtieths of a second, so 60 frames are one second. The input is
    // closed after each world frame, so what a test did with the pointer is seen by the frame that
    // follows it and is not carried over as new.
    void Frame(int count = 1) {
        for (int i = 0; i < count; ++i) {
            world.Frame(1.0 / 60.0, false);
            input.EndFrame();
        }
    }
    // The press and the release each get a frame of their own, so components see the finger go
    // down before they see it lift.
    void Tap(glm::vec2 at) {
        input.PressPointer(at);
        Frame();
        input.ReleasePointer(at);
        Frame();
    }
    // Gives the point to tap for an object. It reads the object's current window rectangle, so the
    // tests run a frame after building a prefab before they ask.
    static glm::vec2 Centre(engine::GameObject& object) {
        return engine::ui::RectTransform::Of(object)->WindowRect().Center();
    }
};

TEST(SimpleTabView, ClicksAskForATabAndOnlyTheOwnerChangesTheLook) {
    Screen screen;
    engine::GameObject& bar = screen.Make("TabsStand");
    auto& tabs = *bar.GetComponent<game::SimpleTabView>();
    std::vector<std::string> asked, left;
    tabs.OnActiveTab.Subscribe(tabs.Lifetime(), [&](const std::string& id) { asked.push_back(id); });
    tabs.OnInactiveTab.Subscribe(tabs.Lifetime(), [&](const std::string& id) { left.push_back(id); });
    screen.Frame();
    auto shown = [&](const char* path) { return bar.FindByPath(path)->ActiveSelf(); };

    // Tapping the unselected look asks for the tab by its id; tapping the selected look further
    // down raises the inactive event instead. Neither changes the look by itself.
    screen.Tap(Screen::Centre(*bar.FindByPath("Shop/Off")));
    EXPECT_EQ(asked, std::vector<std::string>{"Shop"});
    EXPECT_TRUE(shown("Shop/Off"));  // the bar waits for its owner

    tabs.SetActiveTab("Shop");
    EXPECT_TRUE(shown("Shop/On"));
    EXPECT_FALSE(shown("Shop/Off"));
    EXPECT_FALSE(shown("Upgrades/On"));
    screen.Frame();
    screen.Tap(Screen::Centre(*bar.FindByPath("Shop/On")));
    EXPECT_EQ(left, std::vector<std::string>{"Shop"});

    tabs.SetActiveTab("Settings");  // no such tab: every tab unselected
    for (const char* path : {"Shop/Off", "Upgrades/Off"}) EXPECT_TRUE(shown(path)) << path;
    for (const char* path : {"Shop/On", "Upgrades/On"}) EXPECT_FALSE(shown(path)) << path;

    // The badge belongs to one tab and leaves its neighbour alone. Hiding works on the whole tab
    // object, not on its On or Off child.
    tabs.SetNotification("Upgrades", true);
    EXPECT_TRUE(shown("Upgrades/Badge"));
    EXPECT_FALSE(shown("Shop/Badge"));
    tabs.HideTab("Shop");
    EXPECT_FALSE(shown("Shop"));
    EXPECT_TRUE(shown("Upgrades"));
}

TEST(GestureDetector, TheDragThresholdIsThreeMillimetresOrTwelveUnitsOfTheShortSide) {
    struct Case {
        float dotsPerInch;
        glm::ivec2 screen;
        int pixels;
    };
    // Three millimetres at 160 dots per inch are 3 / 25.4 * 160 = 18.9, rounded to 19 pixels, and
    // at 8 dots 0.94 becomes 1. With a density of 0 the short side decides: 12 units are 36 pixels
    // of 1080 and 18 of 540. At 1000 dots the millimetres would give 118, yet the result stays at
    // 36.
    for (auto [dotsPerInch, screen, pixels] :
         {Case{160, {1080, 2400}, 19}, Case{8, {1080, 2400}, 1}, Case{0, {1080, 2400}, 36},
          Case{1000, {1080, 2400}, 36}, Case{0, {540, 960}, 18}}) {
        SCOPED_TRACE(dotsPerInch);
        EXPECT_EQ(game::GestureDetector::GetPixels(3, 12, dotsPerInch, screen), pixels);
    }
}

// Records gestures as words in `seen`, so a test can compare their kind and order at once. The
// detector is built by hand with the screen's input and interface, and its handlers live as long
// as the detector does.
struct Gestures : Screen, testing::Test {
    engine::PhysicsWorld physics{world};
    game::GestureEvents events;
    game::GestureDetector* detector = nullptr;
    engine::GameObject* crate = nullptr;
    std::vector<std::string> seen;
    core::testing::LogCapture log;

    Gestures() {
        auto& camera = scene.CreateObject("Camera").AddComponent<engine::Camera>();
        // The camera stands ten units back from the crate at the origin, so a press in the middle
        // of the window points at the crate.
        camera.Transform().SetPosition({0, 0, -10});
        crate = &scene.CreateObject("Crate");
        crate->AddComponent<engine::BoxCollider>().size = {4, 4, 4};
        detector = &scene.CreateObject("Gestures").AddComponent<game::GestureDetector>();
        detector->Construct(events, input, &ui);
        events.OnBeginDrag.Subscribe(detector->Lifetime(), [this] { seen.push_back("begin"); });
        events.OnDrag.Subscribe(detector->Lifetime(), [this] { seen.push_back("drag"); });
        events.OnEndDrag.Subscribe(detector->Lifetime(), [this] { seen.push_back("end"); });
        events.OnClick.Subscribe(detector->Lifetime(), [this](const engine::Handle<engine::GameObject>& hit) {
            seen.push_back("click " + hit->Name());
        });
        // Lets the new objects run one frame before a test sends its first press.
        Frame();
    }
    /// A press at the middle that moves `pixels` to the right over five frames and lifts.
    void Swipe(float pixels) {
        const glm::vec2 from{270, 480};
        input.PressPointer(from);
        Frame();
        for (int i = 1; i <= 5; ++i) {
            input.MovePointer(from + glm::vec2(pixels * static_cast<float>(i) / 5.0f, 0));
            Frame();
        }
        input.ReleasePointer(from + glm::vec2(pixels, 0));
        // Runs past the release so that a click or the end of a drag has been delivered before the
        // caller checks `seen`.
        Frame(3);
    }
};

TEST_F(Gestures, AShortPressIsAClickOnTheWorldAndALongerOneADrag) {
    // The threshold is 18 pixels on a window 540 wide, so a path of 12 stays a click, even though
    // the finger did move.
    Swipe(12);  // 2 of the 3 mm at the fallback density
    EXPECT_EQ(seen, std::vector<std::string>{"click Crate"});
    EXPECT_EQ(log.Infos("Hit object: Crate"), 1);

    seen.clear();
    // The steps are 4.8 pixels long, so the path reads 4.8, 9.6, 14.4, 19.2 and 24. It passes 18
    // at the fourth step, which begins the drag, and the fifth gives the single "drag".
    Swipe(24);  // 4 mm
    EXPECT_EQ(seen, (std::vector<std::string>{"begin", "drag", "end"}));
    EXPECT_EQ(detector->State(), game::InputState::Idle);
}

TEST_F(Gestures, TheInterfaceTakesWhatLandsOnIt) {
    auto& canvas = scene.CreateObject("Popup").AddComponent<engine::ui::Canvas>();
    auto& cover = engine::ui::CreateElement(canvas.Owner(), "Cover");
    // Stretched over the whole canvas, the image catches a press wherever it lands, so the crate
    // behind it cannot be reached.
    cover.Stretch();
    cover.Owner().AddComponent<engine::ui::Image>();
    Frame();
    Swipe(0);  // pressed on the interface: the world sees nothing
    Swipe(40);
    EXPECT_TRUE(seen.empty());

    // Pressed on the world, released once a popup covers it.
    canvas.Owner().SetActive(false);
    Frame();
    input.PressPointer({270, 480});
    Frame();
    // The popup appears after the press was taken by the world and before the release is seen, so
    // the release is what meets the interface.
    canvas.Owner().SetActive(true);
    input.ReleasePointer({270, 480});
    Frame(3);
    EXPECT_TRUE(seen.empty());
    // The capture spans the whole test, so a count of 1 also shows that the two swipes that began
    // on the interface logged nothing.
    EXPECT_EQ(log.Infos("Click consumed by ui"), 1);
}

TEST(VerticalScrollInput, TheMapFollowsTheFingerCoastsAndStopsAtItsBounds) {
    Screen screen;
    engine::GameObject& stand = screen.Make("ScrollInputStand");
    auto& scroll = *stand.FindByPath("Surface")->GetComponent<game::VerticalScrollInput>();
    engine::GameObject& map = *stand.FindByPath("Map");
    screen.Frame();

    // A finger moving 96 pixels up (a tenth of the view, one world unit) moves the map one unit
    // down, and leaves it a speed of a view's height a second (the fixture's inertia is 10).
    scroll.OnBeginDrag({{270, 480}, {0, 0}, {270, 480}});
    // The second pair is the move since the last event: 384 - 480 = -96 pixels. A finger going up
    // therefore has a negative y, and the map's height falls with it.
    scroll.OnDrag({{270, 384}, {0, -96}, {270, 480}});
    screen.Frame();
    EXPECT_NEAR(map.Transform().Position().y, -1.0f, 1e-4f);
    EXPECT_LT(scroll.Speed(), 0.0f);

    // Let go, it coasts on, slower and slower, and rests at the lower bound.
    scroll.OnEndDrag({});
    screen.Frame();
    const float moved = map.Transform().Position().y;
    EXPECT_LT(moved, -1.0f);
    // Ten seconds leave the coasting time to run out. The position must equal the bound exactly,
    // while the speed need only have faded to almost nothing.
    screen.Frame(600);
    EXPECT_FLOAT_EQ(map.Transform().Position().y, -3.0f);
    EXPECT_GT(scroll.Speed(), -0.01f);
}

TEST(VerticalScrollInput, EqualBoundsHoldTheMapAtTheirHeight) {
    Screen screen;
    engine::GameObject& stand = screen.Make("ScrollInputStand");
    // Both bounds sit at height 1, which leaves a range of zero length. The drag of 380 pixels
    // would be nearly four units, yet neither it nor the coasting may move the map, and its x of 2
    // must survive too.
    stand.FindByPath("Top")->Transform().SetPosition({0, 1, 0});
    stand.FindByPath("Bottom")->Transform().SetPosition({0, 1, 0});
    engine::GameObject& map = *stand.FindByPath("Map");
    map.Transform().SetPosition({2, 1, 0});
    auto& scroll = *stand.FindByPath("Surface")->GetComponent<game::VerticalScrollInput>();
    scroll.OnBeginDrag({{270, 480}, {0, 0}, {270, 480}});
    scroll.OnDrag({{270, 100}, {0, -380}, {270, 480}});
    screen.Frame();
    scroll.OnEndDrag({});
    screen.Frame(60);
    EXPECT_FLOAT_EQ(map.Transform().Position().y, 1.0f);
    EXPECT_FLOAT_EQ(map.Transform().Position().x, 2.0f);
}

TEST(SimpleShadowProjector, TheShadowShrinksWithHeightAndHidesBeyondReach) {
    Screen screen;
    engine::PhysicsWorld physics{screen.world};
    auto& ground = screen.scene.CreateObject("Ground");
    ground.AddComponent<engine::BoxCollider>().size = {20, 1, 20};
    ground.Transform().SetPosition({0, -0.5f, 0});  // its top at height 0
    engine::GameObject& flyer = screen.Make("ShadowStand");
    engine::GameObject& shadow = *flyer.FindByPath("Shadow");
    struct Case {
        float height;
        bool shown;
        float scale;
    };
    // The scale falls in a straight line over a reach of 10 units: 1 - 0.5 / 10 = 0.95, 1 - 5 / 10
    // = 0.5 and 1 - 9.9 / 10 = 0.01. At 12 the ground is out of reach and the shadow is switched
    // off.
    for (auto [height, shown, scale] :
         {Case{0.5f, true, 0.95f}, Case{5, true, 0.5f}, Case{9.9f, true, 0.01f}, Case{12, false, 0}}) {
        SCOPED_TRACE(height);
        flyer.Transform().SetPosition({1, height, 2});
        screen.Frame();
        EXPECT_EQ(shadow.ActiveSelf(), shown);
        // A hidden shadow has no scale or place worth checking, so the last case ends here.
        if (!shown) continue;
        EXPECT_NEAR(shadow.Transform().LocalScale().x, scale, 1e-3f);
        // The shadow floats 0.01 above the ground's top whatever the flyer's height, and it
        // follows the flyer sideways.
        EXPECT_NEAR(shadow.Transform().Position().y, 0.01f, 1e-4f);
        EXPECT_NEAR(shadow.Transform().Position().x, 1.0f, 1e-4f);
    }
}

TEST(RotateUI, TurnsClockwiseOnceEveryDurationForEver) {
    Screen screen;
    engine::GameObject& rays = screen.Make("SpinnerStand");
    // Turns the local x axis by the object's rotation. A quarter turn clockwise takes it from
    // pointing right to pointing down, which is a y of -1.
    auto pointing = [&] { return rays.Transform().LocalRotation() * glm::vec3(1, 0, 0); };
    screen.Frame(60);  // a quarter of the 4 s turn
    EXPECT_NEAR(pointing().y, -1.0f, 0.02f);
    screen.Frame(240);  // a full turn later, the same
    EXPECT_NEAR(pointing().y, -1.0f, 0.03f);
    // With the time scale at 0 the frames still run but game time stands still, so the direction
    // must not change.
    screen.world.Clock().SetTimeScale(0);
    const glm::vec3 paused = pointing();
    screen.Frame(60);
    EXPECT_NEAR(glm::distance(pointing(), paused), 0.0f, 1e-5f);
}

TEST(HorizontalToggle, TheLookFollowsTheSwitchAlsoWhenItIsSetQuietly) {
    Screen screen;
    engine::GameObject& knob = screen.Make("menu/Switch");
    auto& toggle = *knob.GetComponent<engine::ui::Toggle>();
    auto looks = [&] {
        return std::pair{knob.FindByPath("On")->ActiveSelf(), knob.FindByPath("Off")->ActiveSelf()};
    };
    screen.Frame();
    // Going on and then off makes sure that the switch really changes to off, whatever state the
    // prefab starts in.
    toggle.SetIsOn(true);
    toggle.SetIsOn(false);
    EXPECT_EQ(looks(), std::pair(false, true));
    toggle.SetIsOn(true);
    EXPECT_EQ(looks(), std::pair(true, false));
    // A volume slider dragged to 0 turns its switch off without telling anyone.
    toggle.SetIsOnWithoutNotify(false);
    // A quiet change raises no event, so the look catches up during a frame; after SetIsOn() above
    // it was right without one.
    screen.Frame();
    EXPECT_EQ(looks(), std::pair(false, true));
    knob.GetComponent<game::HorizontalToggle>()->RedrawToggleContainer(true);
    EXPECT_EQ(looks(), std::pair(true, false));
    EXPECT_TRUE(toggle.IsOn()) << "the redraw sets the switch too";
}

TEST(ScreenClickFeedback, SparksWhereTheFingerLiftsAndNowhereElse) {
    Screen screen;
    // The input has to be bound before the prefab is made, so that the components built with it
    // can be given this screen's input.
    screen.container.Bind<engine::Input>().FromInstance(screen.input);
    engine::GameObject& stand = screen.Make("TapStand");
    auto& burst = *stand.FindByPath("Burst")->GetComponent<engine::ui::UIParticleSystem>();
    screen.input.PressPointer({120, 300});
    screen.Frame(10);
    EXPECT_FALSE(burst.IsPlaying()) << "a finger that is still down sparks nothing";
    // The finger lifts far from where it was pressed, which shows that the burst goes to the
    // release point and not to the press.
    screen.input.ReleasePointer({400, 700});
    screen.Frame();
    EXPECT_TRUE(burst.IsAlive());
    const glm::vec2 at = engine::ui::RectTransform::Of(burst.Owner())->WindowRect().Center();
    EXPECT_NEAR(at.x, 400, 1);
    EXPECT_NEAR(at.y, 700, 1);
}

using Links = platform::testing::RecordingSystemLinks;

TEST(LinkOpener, ATapOnALinkOpensItsAddressAndATapBesideItNothing) {
    Screen screen;
    auto& canvas = screen.scene.CreateObject("Canvas").AddComponent<engine::ui::Canvas>();
    auto& label = engine::ui::CreateElement(canvas.Owner(), "Label");
    label.Place({0.5f, 0.5f}, {500, 60});
    auto& text = label.Owner().AddComponent<engine::ui::Text>();
    text.text = "<link=https://example.com/join>Join</link> our friends";
    text.fontSize = 40;
    Links links;
    label.Owner().AddComponent<game::LinkOpener>().Construct(links);
    screen.Frame();
    const engine::ui::Rect box = label.WindowRect();
    // Both taps are measured from the label's rectangle: 20 pixels in from the left falls on the
    // linked word, and 10 pixels in from the right falls outside it. One recorded address
    // therefore shows that the second tap opened nothing.
    screen.Tap(box.min + glm::vec2(20, 25));
    screen.Tap({box.max.x - 10, box.min.y + 25});
    EXPECT_EQ(links.opened, std::vector<std::string>{"https://example.com/join"});
}

TEST(FormatingExtensions, FormatsAsNotationPercentOrPlainNumber) {
    using game::FormatingOptions;
    struct Case {
        FormatingOptions option;
        double value;
        const char* text;
    };
    core::ScopedCulture culture("en-US");
    // In thousands 1234.5 is 1.2345, which floors to 1.23 and rounds up to 1.24 at two decimals.
    // The value 9 names no option and comes out as a plain number.
    for (auto [option, value, text] :
         {Case{FormatingOptions::Percent, 12.5, "12.5%"}, Case{FormatingOptions::FloatingPoint, 3, "3"},
          Case{FormatingOptions::FloatingPoint, 2.5, "2.5"},
          Case{FormatingOptions::ToNotationFloor, 1234.5, "1.23K"},
          Case{FormatingOptions::ToNotationCeiling, 1234.5, "1.24K"},
          Case{static_cast<FormatingOptions>(9), 7.25, "7.25"}}) {
        SCOPED_TRACE(text);
        EXPECT_EQ(game::FormatingExtensions::Format(option, value), text);
    }
    // Takes over from the culture set above until the end of the test; the decimal sign then
    // becomes a comma.
    core::ScopedCulture german("de-DE");
    EXPECT_EQ(game::FormatingExtensions::Format(FormatingOptions::Percent, 12.5), "12,5%");
}

}  // namespace
