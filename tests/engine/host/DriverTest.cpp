/*
 * Drives a whole engine::Application with text commands and checks the JSON answers against what
 * the game itself saw. The fixture builds a small scene of rectangles, installs a fake interface
 * probe that hit-tests them, and hooks the Update phase so that pointer, key and text input is
 * written into a log with its frame number. A command goes through the driver, which runs frames
 * on the simulated clocks; a test then compares the answer with that log, the frame count and the
 * wall clock. Widget indexes, centres and overlaps used in the tests all follow from the scene
 * built in SetUp, so a change there shifts many expectations.
 */
#include "engine/assets/Registry.h"
#include "engine/base/Log.h"
#include "engine/host/Application.h"
#include "engine/host/Driver.h"
#include "engine/host/TempFolder.h"
#include "engine/scene/GameObject.h"

#include <gtest/gtest.h>
#include <boost/describe/class.hpp>
#include <nlohmann/json.hpp>

#include <set>
#include <sstream>

namespace {

using engine::Component;
using engine::ControlValue;
using engine::GameObject;
using engine::Handle;
using engine::ScreenRect;
using Json = nlohmann::json;

/// An interface element of the fixture: a rectangle that is a control, a backdrop that stops taps,
/// or neither (a label).
class DriveWidget : public Component {
public:
    // Screen rectangle as x, y, width, height; the right and bottom edges do not belong to it, see
    // HitTest.
    ScreenRect rect;
    bool control = true;
    // Takes precedence over control: a backdrop keeps control at its default of true and still
    // yields no hit.
    bool blocks = false;
    std::optional<std::string> text;
    // Left empty for an element that has no value; the answer to "find" then has no "value" key at
    // all.
    std::optional<ControlValue> value;
};
RAILHEAD_COMPONENT(DriveWidget);

// Target for the "Class._field" form of a command. One handle is set in SetUp, one stays empty and
// one field is a plain string, so that following a reference can succeed, find nothing, or meet a
// field that is no reference.
class DrivePanel : public Component {
public:
    Handle<GameObject> _okButton;
    Handle<DriveWidget> _closeButton;
    std::string _title = "Menu";
    // Boost.Describe makes these members available by name; a new field that a command should
    // reach has to be listed here too.
    BOOST_DESCRIBE_CLASS(DrivePanel, (), (_okButton, _closeButton, _title), (), ())
};
RAILHEAD_COMPONENT(DrivePanel);

/// Hit-testing as a real interface does it: the topmost element under the point wins, later
/// siblings being on top, and a backdrop stops the tap.
class FakeInterface final : public engine::IInterfaceProbe {
public:
    explicit FakeInterface(engine::World& world) : _world(world) {}

    GameObject* HitTest(glm::vec2 point) const override {
        // Relies on FindAll giving parents before children and earlier siblings before later ones,
        // so walking it backwards meets the topmost element first.
        auto widgets = _world.FindAll<DriveWidget>();
        for (auto at = widgets.rbegin(); at != widgets.rend(); ++at) {
            const auto& r = (*at)->rect;
            // Half-open test: a rectangle at x 100 with width 200 holds 100 but not 300, so two
            // that share an edge never both claim a point.
            if (point.x < r.x || point.y < r.y || point.x >= r.x + r.width || point.y >= r.y + r.height)
                continue;
            // Must come before the control test. The fixture's Backdrop has both flags set, and in
            // the other order it would be returned as a hit instead of swallowing the tap.
            if ((*at)->blocks) return nullptr;
            // An element that is neither falls through to whatever lies below it, which is how a
            // label lets its button be hit.
            if ((*at)->control) return &(*at)->Owner();
        }
        return nullptr;
    }
    std::vector<Control> ReachableControls() const override {
        std::vector<Control> reachable;
        // A control counts only if its own centre hits it. Covered has its centre at (200, 740),
        // under the backdrop, so HitTest gives null and it is left out. The screen's bounds are
        // not considered here.
        for (DriveWidget* widget : _world.FindAll<DriveWidget>())
            if (widget->control && HitTest(widget->rect.Centre()) == &widget->Owner())
                reachable.push_back({&widget->Owner(), widget->rect});
        return reachable;
    }
    std::optional<ScreenRect> RectOf(const GameObject& object) const override {
        if (auto* widget = object.GetComponent<DriveWidget>()) return widget->rect;
        return std::nullopt;
    }
    std::optional<std::string> TextOf(const GameObject& object) const override {
        auto* widget = object.GetComponent<DriveWidget>();
        return widget ? widget->text : std::nullopt;
    }
    std::optional<ControlValue> ValueOf(const GameObject& object) const override {
        auto* widget = object.GetComponent<DriveWidget>();
        return widget ? widget->value : std::nullopt;
    }

private:
    // Not owned; it is the world of the application that is handed this probe.
    engine::World& _world;
};

// Members are built in the order declared, and that order matters: Options() reads folder while
// application is being built, application takes wallClock, and driver takes both. The hooks come
// last, so they are destroyed before the logs their callbacks write to and before the application.
struct DriverFixture : testing::Test {
    // Start of the wall clock in Unix milliseconds; the tests look only at shifts from it.
    static constexpr std::int64_t EpochMs = 1'767'225'600'000;

    TempFolder folder;
    std::shared_ptr<engine::SimulatedWallClock> wallClock =
        std::make_shared<engine::SimulatedWallClock>(EpochMs);
    engine::Application application{Options(), wallClock};
    engine::World& world = application.World();
    // Gets the same clock object as the application, so "wait" and "clock" move the time the tests
    // read through wallClock.
    engine::Driver driver{application, *wallClock};

    GameObject* ok = nullptr;
    GameObject* toggle = nullptr;
    GameObject* covered = nullptr;

    // What the pointer did, frame by frame, as the game saw it.
    struct Seen {
        std::uint64_t frame;
        std::string what;
        glm::vec2 at;
        std::string reached;
    };
    std::vector<Seen> seen;
    std::vector<std::string> appEvents;
    // Slot 0 holds the input recorder and slot 1 the application events; one test puts its own
    // Update callback into slot 0.
    engine::Disposable hooks[2];

    // Called from a member initializer, so it may use only members declared before application.
    engine::Options Options() {
        engine::Options options;
        options.dataDir = folder.Path();
        options.assetDirs = {engine::BuiltInAssetsDir()};
        options.seed = 1;
        return options;
    }

    // The order of calls fixes both the index in "DriveWidget[n]" and which element lies on top.
    GameObject& AddWidget(GameObject& parent, std::string name, ScreenRect rect) {
        GameObject& object = parent.AddChild(std::move(name));
        object.AddComponent<DriveWidget>().rect = rect;
        return object;
    }

    // Widget indexes after this: 0 OkButton, 1 Label, 2 SoundToggle, 3 Hidden, 4 Offscreen, 5
    // Covered, 6 Backdrop.
    void SetUp() override {
        application.SetProbe(std::make_unique<FakeInterface>(world));
        auto& scene = world.CreateScene("Fixture");
        GameObject& canvas = scene.CreateObject("Canvas");
        GameObject& panelObject = canvas.AddChild("MenuPanel");
        // The button below keeps its own transform untouched, so "find" should report this
        // position for it as well.
        panelObject.Transform().SetLocalPosition({1, 2, 3});
        auto& panel = panelObject.AddComponent<DrivePanel>();
        ok = &AddWidget(panelObject, "OkButton", {100, 100, 200, 80});
        ok->GetComponent<DriveWidget>()->text = "OK";
        // Lies over the button's centre (200, 140) on purpose: a tap there has to pass through the
        // label to its parent.
        auto& label = AddWidget(*ok, "Label", {120, 110, 160, 60});
        label.GetComponent<DriveWidget>()->control = false;
        toggle = &AddWidget(panelObject, "SoundToggle", {100, 300, 200, 80});
        toggle->GetComponent<DriveWidget>()->value = true;
        AddWidget(panelObject, "Hidden", {100, 200, 200, 80}).SetActive(false);
        // Starts at x 600, beyond the right edge of the backdrop, which spans the 540 units of the
        // screen's width.
        AddWidget(panelObject, "Offscreen", {600, 100, 100, 80});
        covered = &AddWidget(canvas, "Covered", {100, 700, 200, 80});
        // Added after Covered and so on top of it; it takes y from 600 to 960, which includes all
        // of Covered.
        auto& backdrop = AddWidget(canvas, "Backdrop", {0, 600, 540, 360});
        backdrop.GetComponent<DriveWidget>()->blocks = true;
        // _closeButton stays empty for the commands that must fail on a handle referring to
        // nothing.
        panel._okButton = ok;

        // Read after SetProbe above, since the recorder keeps this raw pointer for the rest of the
        // test.
        auto* probe = application.Probe();
        // Records input from inside a frame, as game code would see it, and not from what the
        // driver claims to have sent.
        hooks[0] = world.On(engine::Phase::Update, 0, [this, probe] {
            const auto& pointer = application.Input().Pointer();
            const auto frame = world.Clock().FrameCount();
            const auto name = [&] {
                auto* hit = probe->HitTest(pointer.position);
                return hit ? hit->Name() : std::string("-");
            };
            if (pointer.pressed) seen.push_back({frame, "press", pointer.position, name()});
            // Without the second condition a frame that reports both pressed and held would be
            // logged twice, and the counts in the tests would be off by one.
            if (pointer.held && !pointer.pressed) seen.push_back({frame, "held", pointer.position, name()});
            if (pointer.released) seen.push_back({frame, "release", pointer.position, name()});
            // Keys and text have no place on the screen, so position and target stay empty.
            for (auto& key : application.Input().KeysPressed()) seen.push_back({frame, "key " + key, {}, {}});
            if (!application.Input().Text().empty())
                seen.push_back({frame, "text " + application.Input().Text(), {}, {}});
        });
        hooks[1] =
            world.OnAppEvents({[this](bool focus) { appEvents.push_back(focus ? "focus" : "blur"); },
                               [this](bool paused) { appEvents.push_back(paused ? "pause" : "resume"); },
                               [this] { appEvents.push_back("quit"); }});
    }

    // Json::parse throws on malformed text, so an answer that is not valid JSON fails the test by
    // itself.
    Json Run(std::string_view line) { return Json::parse(driver.Execute(line)); }
    std::uint64_t Frames() { return world.Clock().FrameCount(); }
};

TEST_F(DriverFixture, StateTellsSceneSecondsTimeScaleErrorsAndThePopupsTheGameReports) {
    application.SetOpenPopups([] { return std::vector<std::string>{"MainMenu", "Pause"}; });
    world.Clock().SetTimeScale(0.5);
    engine::log::Error("a fault the game logged");
    auto state = Run("state");
    EXPECT_EQ(state["ok"], true);
    EXPECT_EQ(state["scene"], "Fixture");
    EXPECT_EQ(state["popups"], Json({"MainMenu", "Pause"}));
    EXPECT_EQ(state["timeScale"], 0.5);
    EXPECT_EQ(state["seconds"], 0.0);
    // Compared with the running count and not with 1, because other tests in the same process may
    // have logged errors too.
    EXPECT_EQ(state["errors"], engine::log::ErrorCount());
    // The answer is one line, and "ok" comes first.
    const auto text = driver.Execute("state");
    EXPECT_EQ(text.find('\n'), std::string::npos);
    // rfind with position 0 tests for a prefix. The raw text is needed because a parsed nlohmann
    // object sorts its keys and would hide the order.
    EXPECT_EQ(text.rfind("{\"ok\":true", 0), 0u) << text;
}

TEST_F(DriverFixture, WaitRunsFramesForThatMuchTimeAndTheWallClockMovesWithThemOrAlone) {
    EXPECT_EQ(Run("wait 1")["ok"], true);
    // One second in steps of 1/60 s.
    EXPECT_EQ(Frames(), 60u);
    EXPECT_NEAR(Run("state")["seconds"].get<double>(), 1.0, 1e-9);
    // A frame lasts 16.67 ms. Cutting each to 16 would end at 960 and rounding each to 17 at 1020,
    // so the fractions have to be carried over.
    EXPECT_EQ(wallClock->NowUnixMs(), EpochMs + 1000);  // no millisecond lost to rounding

    Run("wait 0.01");  // a short wait is one short frame
    EXPECT_EQ(Frames(), 61u);
    EXPECT_EQ(wallClock->NowUnixMs(), EpochMs + 1010);

    // Takes seconds, negative or fractional, and moves the wall clock without running a frame.
    EXPECT_EQ(Run("clock -3600")["ok"], true);
    EXPECT_EQ(wallClock->NowUnixMs(), EpochMs + 1010 - 3'600'000);
    EXPECT_EQ(Run("clock 7200.5")["ok"], true);
    // -3600 + 7200.5 = 3600.5 seconds, on top of the 1010 ms already waited.
    EXPECT_EQ(wallClock->NowUnixMs(), EpochMs + 1010 + 3'600'500);
    EXPECT_EQ(Frames(), 61u);
    EXPECT_NEAR(Run("state")["seconds"].get<double>(), 1.01, 1e-9);
}

TEST_F(DriverFixture, FindReachesInstancesByClassIndexAndField) {
    // Without an index every instance is listed in hierarchy order, the inactive one included.
    auto all = Run("find DriveWidget");
    ASSERT_EQ(all["ok"], true);
    std::vector<std::string> names;
    for (auto& match : all["matches"]) names.push_back(match["name"]);
    EXPECT_EQ(names, (std::vector<std::string>{"OkButton", "Label", "SoundToggle", "Hidden", "Offscreen",
                                               "Covered", "Backdrop"}));

    auto button = Run("find DrivePanel._okButton")["matches"];
    ASSERT_EQ(button.size(), 1u);
    EXPECT_EQ(button[0]["name"], "OkButton");
    EXPECT_EQ(button[0]["active"], true);
    EXPECT_EQ(button[0]["position"], Json({1.0, 2.0, 3.0}));
    EXPECT_EQ(button[0]["text"], "OK");
    EXPECT_EQ(button[0]["rect"], Json({100.0, 100.0, 200.0, 80.0}));
    // A missing value leaves the key out; it is not written as null.
    EXPECT_FALSE(button[0].contains("value"));

    EXPECT_EQ(Run("find DriveWidget[2]")["matches"][0]["value"], true);
    EXPECT_EQ(Run("find DriveWidget[3]")["matches"][0]["active"], false);
    EXPECT_EQ(Run("find DrivePanel")["matches"][0]["name"], "MenuPanel");

    ok->Destroy();  // gone at once, though freed only at the end of the frame
    // Seven widgets less the button and the label that goes with it as its child.
    EXPECT_EQ(Run("find DriveWidget")["matches"].size(), 5u);

    // In turn: index out of range, empty handle, unknown field, field that is no reference,
    // unknown class, then malformed or absent targets.
    for (const char* failing : {"find DriveWidget[7]", "find DrivePanel._closeButton",
                                "find DrivePanel._unknown", "find DrivePanel._title", "find Nothing",
                                "find DriveWidget[", "find DriveWidget.", "find 3D", "find"}) {
        SCOPED_TRACE(failing);
        auto answer = Run(failing);
        EXPECT_EQ(answer["ok"], false);
        EXPECT_FALSE(answer["error"].get<std::string>().empty());
    }
}

TEST_F(DriverFixture, ATapPressesForOneFrameReleasesAndRunsOneMore) {
    // Equality with the whole object also shows that a successful tap adds no other fields.
    ASSERT_EQ(Run("tap DrivePanel._okButton"), Json({{"ok", true}}));
    EXPECT_EQ(Frames(), 2u);
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].what, "press");
    EXPECT_EQ(seen[0].frame, 1u);
    // Centre of {100, 100, 200, 80}: 100 + 200 / 2 and 100 + 80 / 2.
    EXPECT_EQ(seen[0].at, glm::vec2(200, 140));
    EXPECT_EQ(seen[0].reached, "OkButton");
    EXPECT_EQ(seen[1].what, "release");
    EXPECT_EQ(seen[1].frame, 2u);

    seen.clear();
    // Plain coordinates work as well as a target; (150, 320) lies inside the toggle but away from
    // its centre.
    EXPECT_EQ(Run("tap 150 320")["ok"], true);
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].reached, "SoundToggle");
}

TEST_F(DriverFixture, ATapThatAFingerCouldNotMakeFailsAndTouchesNothing) {
    struct Case {
        const char* line;
        const char* says;
    };
    for (auto [line, says] :
         {Case{"tap DriveWidget[5]", "would reach nothing"},  // under the backdrop
          Case{"tap DriveWidget[3]", "not active"}, Case{"tap DriveWidget[4]", "off the screen"},
          Case{"hold DriveWidget[5] 1", "would reach nothing"},
          Case{"tap DrivePanel._closeButton", "refers to nothing"}}) {
        SCOPED_TRACE(line);
        auto answer = Run(line);
        EXPECT_EQ(answer["ok"], false);
        EXPECT_NE(answer["error"].get<std::string>().find(says), std::string::npos) << answer["error"];
    }
    // A refusal has to come before any input is queued or any frame is run.
    EXPECT_TRUE(seen.empty());
    EXPECT_EQ(Frames(), 0u);

    // A child of the target counts as the target: the label inside the button is not a control,
    // but a control covering a target's centre is another control.
    toggle->GetComponent<DriveWidget>()->rect = {150, 110, 100, 60};
    auto answer = Run("tap DrivePanel._okButton");
    EXPECT_EQ(answer["ok"], false);
    EXPECT_NE(answer["error"].get<std::string>().find("SoundToggle instead"), std::string::npos) << answer;
}

TEST_F(DriverFixture, ButtonsListsTheControlsATapOnTheirCentreWouldReach) {
    auto buttons = Run("buttons")["buttons"];
    std::set<std::string> names;
    for (auto& button : buttons) names.insert(button["name"]);
    // Label is no control, Hidden is inactive, and Covered and Backdrop end at the backdrop.
    // Offscreen is listed although a tap on it is refused, as the probe does not look at the
    // screen's bounds.
    EXPECT_EQ(names, (std::set<std::string>{"OkButton", "SoundToggle", "Offscreen"}));
    EXPECT_EQ(buttons[0]["rect"], Json({100.0, 100.0, 200.0, 80.0}));
}

TEST_F(DriverFixture, HoldsDragsKeysAndTextReachTheGameAsInput) {
    Run("hold DrivePanel._okButton 0.5");
    ASSERT_FALSE(seen.empty());
    EXPECT_EQ(seen.front().what, "press");
    EXPECT_EQ(seen.back().what, "release");
    EXPECT_EQ(seen.size(), 30u + 1u);  // held for 30 frames of 1/60 s, released in the next
    // A tolerance of 0 demands exactly 30 frames: pressed in frame 1, released in frame 31.
    EXPECT_NEAR(seen.back().frame - seen.front().frame, 30, 0);

    seen.clear();
    Run("drag 100 500 300 100 0.25");
    ASSERT_GE(seen.size(), 3u);
    EXPECT_EQ(seen.front().what, "press");
    EXPECT_EQ(seen.front().at, glm::vec2(100, 500));
    EXPECT_EQ(seen.back().what, "release");
    EXPECT_EQ(seen.back().at, glm::vec2(300, 100));
    // Skips the first and last entries, the press and the release, which are checked above.
    for (std::size_t i = 1; i + 1 < seen.size(); ++i) {
        EXPECT_EQ(seen[i].what, "held");
        EXPECT_LE(seen[i].at.x, 300.0f);
        EXPECT_GE(seen[i].at.x, seen[i - 1].at.x);  // moves steadily from one end to the other
    }

    seen.clear();
    Run("key Escape");
    // One space ends the command word and the rest is kept as typed, leading, double and trailing
    // spaces included. The recorder puts "text " in front.
    Run("type  two  words ");
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].what, "key Escape");
    EXPECT_EQ(seen[1].what, "text  two  words ");
    // Each of the two commands ran exactly one frame of its own.
    EXPECT_EQ(seen[1].frame, seen[0].frame + 1);
}

TEST_F(DriverFixture, InTheBackgroundTheGameIsPausedAndOnlyTheWallClockMoves) {
    EXPECT_EQ(Run("background")["ok"], true);
    EXPECT_EQ(appEvents, (std::vector<std::string>{"blur", "pause"}));
    // A paused game gets no input, so the tap is refused until "foreground".
    EXPECT_EQ(Run("tap DrivePanel._okButton")["ok"], false);
    Run("wait 10");
    // Time away passes for the wall clock alone: 10 seconds there and not one frame.
    EXPECT_EQ(Frames(), 0u);
    EXPECT_EQ(wallClock->NowUnixMs(), EpochMs + 10'000);
    Run("background");  // already there: nothing more happens
    EXPECT_EQ(Run("foreground")["ok"], true);
    // Coming back undoes the two steps in reverse order, and the second "background" has added
    // nothing.
    EXPECT_EQ(appEvents, (std::vector<std::string>{"blur", "pause", "resume", "focus"}));
    EXPECT_EQ(Run("tap DrivePanel._okButton")["ok"], true);
}

TEST_F(DriverFixture, MistakesAnswerWithAReasonAndTheUsage) {
    // Covers missing, surplus, non-numeric, negative and NaN arguments; each command answers with
    // its own usage line.
    for (const char* line :
         {"wait", "wait soon", "wait -1", "wait nan", "tap", "tap 1", "tap 1 2 3", "hold 1", "drag 1 2 3 4",
          "drag 1 2 3 4 -1", "key", "clock", "shot", "shot a.png b", "state now", "background later"}) {
        SCOPED_TRACE(line);
        auto answer = Run(line);
        EXPECT_EQ(answer["ok"], false);
        EXPECT_EQ(answer["error"].get<std::string>().rfind("usage: ", 0), 0u) << answer["error"];
    }
    // No known command can be read from these, so only some reason is required, not a usage line.
    for (const char* line : {"frobnicate", "\"unclosed", "   "}) {
        SCOPED_TRACE(line);
        auto answer = Run(line);
        EXPECT_EQ(answer["ok"], false);
        EXPECT_FALSE(answer["error"].get<std::string>().empty());
    }
    EXPECT_EQ(Frames(), 0u);
}

TEST_F(DriverFixture, AddedCommandsAnswerWithTheirOwnFields) {
    // The handler returns the text of a JSON object, whose fields are placed after "ok" in the
    // answer.
    driver.AddCommand("save", "save", [](const engine::Driver::Arguments&) {
        return engine::DriveReply::Ok(R"({"save": {"coins": 3}})");
    });
    driver.AddCommand("broken", "broken", [](const engine::Driver::Arguments&) {
        // Text that is no JSON object turns the reply into a failure, so the output stays one
        // valid object per line.
        return engine::DriveReply::Ok("[not an object]");
    });
    driver.AddCommand("throws", "throws", [](const engine::Driver::Arguments&) -> engine::DriveReply {
        // The exception must not leave Execute; its message becomes the error text.
        throw std::runtime_error("the save is not loaded");
    });
    EXPECT_EQ(driver.Execute("save"), R"({"ok":true,"save":{"coins":3}})");
    EXPECT_EQ(Run("broken")["ok"], false);
    EXPECT_EQ(Run("throws"), Json({{"ok", false}, {"error", "the save is not loaded"}}));
}

TEST_F(DriverFixture, QuitOrTheEndOfInputClosesTheGameAsClosingTheWindowDoes) {
    std::istringstream in("state\n\nquit\nstate\n");
    std::ostringstream out;
    EXPECT_EQ(driver.Run(in, out), 0);
    std::istringstream lines(out.str());
    std::vector<Json> answers;
    for (std::string line; std::getline(lines, line);) answers.push_back(Json::parse(line));
    // Four lines give two answers: the empty one is skipped, and what follows "quit" is not run.
    ASSERT_EQ(answers.size(), 2u);
    EXPECT_EQ(answers[1], Json({{"ok", true}}));
    EXPECT_EQ(appEvents, (std::vector<std::string>{"blur", "pause", "quit"}));
    EXPECT_TRUE(application.Finished());
}

TEST_F(DriverFixture, TheEndOfInputClosesTheGameToo) {
    std::istringstream in("wait 0.1\n");
    std::ostringstream out;
    EXPECT_EQ(driver.Run(in, out), 0);
    // The closing itself writes nothing; only the command is answered.
    EXPECT_EQ(out.str(), "{\"ok\":true}\n");
    EXPECT_EQ(appEvents, (std::vector<std::string>{"blur", "pause", "quit"}));
}

TEST_F(DriverFixture, AGameThatQuitsByItselfEndsTheRun) {
    // Replaces the input recorder in slot 0, which this test does not need.
    hooks[0] = world.On(engine::Phase::Update, 0, [this] {
        if (world.Clock().FrameCount() == 3) world.RequestQuit();
    });
    std::istringstream in("wait 1\nstate\n");
    std::ostringstream out;
    EXPECT_EQ(driver.Run(in, out), 0);
    // The wait would take 60 frames but stops at the one that asked to quit. It is still answered,
    // while the "state" after it is not.
    EXPECT_EQ(Frames(), 3u);
    EXPECT_EQ(out.str(), "{\"ok\":true}\n");
    EXPECT_EQ(appEvents, (std::vector<std::string>{"blur", "pause", "quit"}));
}

}  // namespace
