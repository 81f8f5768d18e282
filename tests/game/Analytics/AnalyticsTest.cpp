/*
 * Checks the consent gate that holds back start-up, the file written by the local analytics, and
 * the reports of opened and closed popups and scenes. The gate tests script the hosted service, so
 * that a test decides when its start completes or fails, and watch what reaches the preferences,
 * the video service and the event list. The navigation tests use the local analytics instead and
 * compare the lines in its file. In both, events sent before analytics run are lost, not queued.
 */
#include "core/Analytics/AnalyticsService.h"
#include "core/Analytics/IAnalyticsEventsSender.h"
#include "core/LogCapture.h"
#include "core/Popups/PopupFixture.h"
#include "core/SceneManagement/GameSceneHelper.h"
#include "engine/host/Preferences.h"
#include "engine/host/TempFolder.h"
#include "game/Analytics/NavigationAnalyticsService.h"
#include "platform/HostedAnalytics.h"
#include "platform/RewardedVideo.h"

#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace analytics_test {

/// The game's project registry as far as analytics needs it.
class ConsentLoader final : public core::PopupLoader {
public:
    // The consent popup is the one popup registered, so tests can show no other.
    ConsentLoader() { Register<core::AnalyticsConsentPopupView>(core::PopupName::AnalyticsConsent); }
    BOOST_DESCRIBE_CLASS(ConsentLoader, (core::IPopupLoader), (), (), ())
};

/// A hosted analytics service whose start the test completes, fails, or leaves pending.
class ScriptedAnalytics final : public platform::IHostedAnalytics {
public:
    engine::Task<> Initialize() override {
        ++starts;
        // Waits until the test settles `started`. The count above is raised first, so a pending
        // start is already visible; a failure is thrown from here and leaves `initialized` false.
        co_await started.Task();
        initialized = true;
    }
    bool IsInitialized() const override { return initialized; }
    void SetCollectionEnabled(bool enabled) override { collecting = enabled; }
    // Records whatever arrives, even while not collecting. An empty list therefore proves that the
    // sender held the event back, not that this fake dropped it.
    void LogEvent(std::string_view name, const platform::AnalyticsParameters&) override {
        events.emplace_back(name);
    }
    void SetUserId(std::string_view) override {}

    engine::CompletionSource<> started{"hosted analytics"};
    int starts = 0;
    bool initialized = false, collecting = false;
    std::vector<std::string> events;
};

/// The video service as far as the consent reaches it: the privacy answers it was given.
class PrivacyRecordingVideo final : public platform::IRewardedVideo {
public:
    Notifications& Events() override { return events; }
    void Initialize() override {}
    void SetVerboseLogging(bool) override {}
    void SetHasUserConsent(bool consented) override { consent = consented; }
    void SetDoNotSell(bool value) override { doNotSell = value; }
    void Load(const std::string&) override {}
    void Show(const std::string&, const std::string&) override {}
    bool IsReady(const std::string&) const override { return false; }
    void ShowDebugger() override {}

    Notifications events;
    // Empty means never told, which differs from being told false. Tests rely on this to see that
    // no answer was passed on.
    std::optional<bool> consent, doNotSell;
};

}  // namespace analytics_test

namespace {

using core::PopupName;

// Member order matters: members are destroyed in reverse, so the owner of the running gate goes
// first, then the game, and only then the preferences and the fakes its container refers to.
struct ConsentGate : testing::Test {
    TempFolder folder;
    engine::Preferences preferences{folder.Path()};
    analytics_test::ScriptedAnalytics hosted;
    analytics_test::PrivacyRecordingVideo video;
    popup_test::PopupWorld<analytics_test::ConsentLoader> game{RAILHEAD_SOURCE_ASSETS};
    engine::Lifetime owner;

    ConsentGate() {
        game.project.Bind<engine::Preferences>().FromInstance(preferences);
        // Bound under the platform interface, so the services under test receive the fake wherever
        // they ask for hosted analytics.
        game.project.Bind<analytics_test::ScriptedAnalytics>()
            .Under<platform::IHostedAnalytics>()
            .FromInstance(hosted);
        game.project.Bind<analytics_test::PrivacyRecordingVideo>()
            .Under<platform::IRewardedVideo>()
            .FromInstance(video);
        game.project.Bind<core::AnalyticsService>().InterfacesAndSelf().AsSingle();
        game.project.Bind<core::AnalyticsEventsSender>().InterfacesAndSelf().AsSingle();
    }
    // Starts the game first, since the gate may need to show a popup, then returns the running
    // gate. Its status can be read at any time without waiting for it.
    engine::SharedTask<> StartGate() {
        game.Start();
        return game.project.Resolve<core::AnalyticsService>().Initialize().Start(owner, "project start");
    }
    void SendEvent() { game.project.Resolve<core::IAnalyticsEventsSender>().RecordEvent("upgrade"); }
};

TEST_F(ConsentGate, WithoutAnAnswerItAsksAndGoesOnOnceAcceptedAndStarted) {
    core::testing::LogCapture log;
    auto gate = StartGate();
    EXPECT_EQ(log.Infos("[Analytics] Analytics consent not given."), 1);
    ASSERT_TRUE(game.Popups().IsShowing(PopupName::AnalyticsConsent));
    // Half a minute is not needed: thirty frames are enough to show that the gate does not go on
    // by itself while the popup is open.
    game.Frames(30);
    SendEvent();
    EXPECT_EQ(gate.Status(), engine::TaskStatus::Pending) << "start-up waits for the answer";
    EXPECT_EQ(hosted.starts, 0);

    auto* view = game.Popups().GetActivePopup<core::AnalyticsConsentPopupView>();
    ASSERT_TRUE(game.TapOn(*view->Owner().FindByPath("Panel/AcceptButton")));
    EXPECT_FALSE(game.Popups().IsShowing(PopupName::AnalyticsConsent));
    EXPECT_EQ(hosted.starts, 1);
    EXPECT_EQ(gate.Status(), engine::TaskStatus::Pending) << "and then for the hosted service";
    // Accepting alone stores nothing; the answer is written only once the hosted service has
    // started. If the game ended between the two, the next start would find no key and ask again.
    EXPECT_FALSE(preferences.HasKey(core::IAnalyticsService::AnalyticsConsentKey));
    EXPECT_FALSE(video.consent.has_value()) << "the video service hears of it with the analytics";

    // Completing the start resumes the gate within this call, so the results are checked without
    // running a frame.
    hosted.started.SetResult();
    EXPECT_EQ(gate.Status(), engine::TaskStatus::Succeeded);
    EXPECT_EQ(preferences.GetInt(core::IAnalyticsService::AnalyticsConsentKey), 1);
    // A second Preferences object over the same folder shows that the answer is on disk, not just
    // in memory.
    EXPECT_EQ(engine::Preferences(folder.Path()).GetInt("AnalyticsConsent"), 1) << "kept for later starts";
    EXPECT_TRUE(hosted.collecting);
    EXPECT_EQ(video.consent, true);
    EXPECT_EQ(video.doNotSell, false);
    // The event sent while the popup was open is not delivered later.
    EXPECT_TRUE(hosted.events.empty()) << "what was sent before consent is lost";
    SendEvent();
    EXPECT_EQ(hosted.events, std::vector<std::string>{"upgrade"});
    EXPECT_EQ(log.Errors(), 0);
}

TEST_F(ConsentGate, AnEarlierConsentStartsWithoutAsking) {
    // A stored 1 is the answer that counts as consent.
    preferences.SetInt("AnalyticsConsent", 1);
    core::testing::LogCapture log;
    auto gate = StartGate();
    EXPECT_FALSE(game.Popups().IsShowing(PopupName::AnalyticsConsent));
    EXPECT_EQ(log.Infos("[Analytics] Analytics consent already given."), 1);
    EXPECT_EQ(gate.Status(), engine::TaskStatus::Pending);
    hosted.started.SetResult();
    EXPECT_EQ(gate.Status(), engine::TaskStatus::Succeeded);
    EXPECT_EQ(log.Infos("[Analytics] Analytics consent given."), 1);
    EXPECT_TRUE(hosted.collecting);
    // The privacy answers are given again on a start that did not ask, because the gate passes
    // them on after each successful start.
    EXPECT_EQ(video.consent, true);
    EXPECT_EQ(video.doNotSell, false);
}

TEST_F(ConsentGate, AnyOtherAnswerTurnsAnalyticsOffWithoutAsking) {
    // A stored 0 is an answer too. The question is asked when the key is missing, not when its
    // value is 0.
    preferences.SetInt("AnalyticsConsent", 0);
    auto gate = StartGate();
    EXPECT_EQ(gate.Status(), engine::TaskStatus::Succeeded) << "start-up goes on at once";
    EXPECT_FALSE(game.Popups().IsShowing(PopupName::AnalyticsConsent));
    EXPECT_EQ(hosted.starts, 0);
    SendEvent();
    EXPECT_TRUE(hosted.events.empty());
    // The default of -1 tells a stored 0 from a key that was removed.
    EXPECT_EQ(preferences.GetInt("AnalyticsConsent", -1), 0);
    EXPECT_FALSE(video.consent.has_value()) << "nor is the video service told of a consent";
}

TEST_F(ConsentGate, AHostedServiceThatCannotStartFailsTheGate) {
    preferences.SetInt("AnalyticsConsent", 1);
    auto gate = StartGate();
    // The failure reaches whoever waits for the gate. Collection stays off and the video service
    // hears nothing, as both come after a successful start.
    hosted.started.SetFailure(std::make_exception_ptr(std::runtime_error("no analytics today")));
    EXPECT_EQ(gate.Status(), engine::TaskStatus::Failed);
    EXPECT_FALSE(hosted.collecting);
    EXPECT_FALSE(video.consent.has_value());
}

// A file that does not exist gives an empty list, because the first read already fails. Tests can
// so ask for the records before anything was written.
std::vector<std::string> Lines(const std::filesystem::path& file) {
    std::vector<std::string> lines;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

TEST(LocalAnalytics, RecordsCollectedEventsWithTheirParametersInOrder) {
    TempFolder folder;
    platform::LocalAnalytics analytics(folder.Path());
    // Dropped because the service is not initialized. The later "not_collecting_yet" is dropped
    // although it is, so both conditions are needed before an event is kept.
    analytics.LogEvent("too_early", {});
    engine::World world{std::make_shared<engine::SimulatedWallClock>(0), 1};
    engine::Lifetime owner;
    auto started = analytics.Initialize().Start(owner, "test");
    EXPECT_EQ(started.Status(), engine::TaskStatus::Succeeded);
    analytics.LogEvent("not_collecting_yet", {});
    analytics.SetCollectionEnabled(true);
    // Parameters keep their type and order: the integer 10 is written without quotes, the strings
    // with them.
    analytics.LogEvent("upgrade",
                       {{"upgrade_id", "Speed"}, {"level", std::int64_t{10}}, {"mode", "menumode"}});
    analytics.LogEvent("exit_button_tap", {});
    // Each event is one JSON object on its own line, and an event without parameters still has an
    // empty object.
    EXPECT_EQ(Lines(folder / "services/analytics.jsonl"),
              (std::vector<std::string>{
                  R"({"event":"upgrade","parameters":{"upgrade_id":"Speed","level":10,"mode":"menumode"}})",
                  R"({"event":"exit_button_tap","parameters":{}})"}));
}

// Runs the navigation reports through the real sender into a file. The analytics are left
// uninitialized, so each test chooses when recording begins.
struct Navigation : testing::Test {
    TempFolder folder;
    platform::LocalAnalytics analytics{folder.Path()};
    popup_test::PopupWorld<analytics_test::ConsentLoader> game{RAILHEAD_SOURCE_ASSETS};
    engine::Lifetime owner;

    Navigation() {
        // Sets state that outlives the fixture, which is why the destructor resets it; otherwise
        // the next test would find a helper tied to a destroyed world.
        core::GameSceneHelper::Use(game.world, game.time);
        // Scenes are built empty, so a test can load one by name without its content.
        game.world.SetSceneBuilder([](engine::Scene&) {});
        game.project.Bind<platform::LocalAnalytics>().Under<platform::IHostedAnalytics>().FromInstance(
            analytics);
        game.project.Bind<core::AnalyticsEventsSender>().InterfacesAndSelf().AsSingle();
        game.project.Bind<::game::NavigationAnalyticsService>().InterfacesAndSelf().AsSingle();
        game.Start();
    }
    ~Navigation() override { core::GameSceneHelper::Reset(); }
    std::vector<std::string> Recorded() { return Lines(folder / "services/analytics.jsonl"); }
};

TEST_F(Navigation, PopupsAndScenesAreReportedByTheNamesPlayersKnow) {
    game.Popups().Show(PopupName::AnalyticsConsent);  // before the analytics start: lost
    game.Popups().Hide(PopupName::AnalyticsConsent);
    EXPECT_TRUE(Recorded().empty());

    auto started = analytics.Initialize().Start(owner, "test");
    analytics.SetCollectionEnabled(true);
    game.Popups().Show(PopupName::AnalyticsConsent);
    game.world.LoadScene("Menu", engine::LoadMode::Additive);
    // Gives the scene load time to finish before the popup is hidden, which fixes the order of the
    // reports below.
    game.Frames(2);
    game.Popups().Hide(PopupName::AnalyticsConsent);
    EXPECT_EQ(Recorded(),
              (std::vector<std::string>{
                  R"({"event":"popup_opened","parameters":{"name":"AnalyticsConsentPopupView"}})",
                  R"({"event":"scene_opened","parameters":{"name":"Menu"}})",
                  R"({"event":"popup_closed","parameters":{"name":"AnalyticsConsentPopupView"}})"}));

    // A popup that went with its scene is closed without a report.
    game.Popups().Show(PopupName::AnalyticsConsent);
    // Destroys the popup's object directly, bypassing Hide, and the frame after it lets the
    // removal take effect.
    game.Popups().GetActivePopups().back()->Owner().Destroy();
    game.Frame();
    game.Popups().HideAll();
    // Three earlier lines and one more "popup_opened" make four; a fifth would mean that the
    // vanished popup was reported as closed.
    EXPECT_EQ(Recorded().size(), 4u);
}

TEST(NavigationNames, DropEveryCloneMark) {
    // Copies of copies carry the mark more than once, so removing a single one would leave
    // "WinPopup(Clone)". A name without a mark is unchanged.
    for (auto [object, name] : std::vector<std::pair<std::string, std::string>>{
             {"WinPopup(Clone)", "WinPopup"}, {"WinPopup(Clone)(Clone)", "WinPopup"}, {"Pause", "Pause"}}) {
        EXPECT_EQ(::game::NavigationAnalyticsService::PopupNameOf(object), name) << object;
    }
}

}  // namespace
