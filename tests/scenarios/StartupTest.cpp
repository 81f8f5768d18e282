/*
 * Follows the game from launch to menu under a missing, accepted or refused consent, then through
 * repeated scene changes and restarts. Sessions are driven by text commands, and their outward
 * effects are read back from the JSON lines that services write into the data folder. That folder
 * carries state from one session to the next, so a test that needs a stored answer writes it
 * before building its session. The last test compares counts of live engine objects at two equal
 * points to find leaks.
 */
#include "GameSession.h"

#include "core/DiExtensions/AppStateHandler.h"
#include "core/Haptics/HapticsService.h"
#include "core/Popups/IPopupService.h"
#include "core/SceneManagement/GameSceneHelper.h"
#include "engine/base/Log.h"
#include "engine/di/Context.h"
#include "engine/host/Preferences.h"
#include "engine/rx/Subject.h"
#include "engine/scene/World.h"
#include "engine/tasks/Time.h"
#include "engine/tween/Tweens.h"
#include "game/LoadingScreen/LoadingScreenService.h"
#include "game/Online/FirebaseService.h"
#include "game/Online/ScheduleEvents.h"

#include <gtest/gtest.h>

#include <fstream>
#include <ostream>
#include <string>
#include <vector>

namespace {

using scenarios::DataFolder;
using scenarios::GameSession;

// Parses one JSON value per line. A missing file yields an empty list, because getline fails at
// once on a stream that did not open; that lets tests assert that a service recorded nothing. A
// malformed line throws.
std::vector<nlohmann::json> ServiceLines(const std::filesystem::path& folder, const std::string& service) {
    std::vector<nlohmann::json> lines;
    std::ifstream file(folder / "services" / (service + ".jsonl"));
    for (std::string line; std::getline(file, line);) lines.push_back(nlohmann::json::parse(line));
    return lines;
}

std::vector<nlohmann::json> AnalyticsLines(const std::filesystem::path& folder) {
    return ServiceLines(folder, "analytics");
}

/// The privacy answers the video service was given, in order.
std::vector<nlohmann::json> PrivacyCalls(const std::filesystem::path& folder) {
    // Records without a "call" key read as an empty string and are dropped, as are calls with
    // another prefix; "setDoNotSell" is kept.
    std::vector<nlohmann::json> calls;
    for (auto& line : ServiceLines(folder, "ads"))
        if (line.value("call", "").starts_with("set")) calls.push_back(line);
    return calls;
}

TEST(Startup, AsksForConsentOnceThenGoesStraightToTheMenu) {
    DataFolder folder;
    {
        // The inner scope ends the first session before its analytics are read and before a second
        // one opens on the same folder.
        GameSession game(folder.path);
        auto state = game.Must("wait 1");
        state = game.Must("state");
        EXPECT_EQ(state["scene"], "Entry");
        EXPECT_EQ(state["popups"], nlohmann::json::array({"AnalyticsConsent"}));
        game.Must("wait 5");
        EXPECT_EQ(game.Must("state")["scene"], "Entry") << "start-up waits for the answer, however long";
        EXPECT_TRUE(AnalyticsLines(folder.path).empty()) << "nothing is recorded before consent";
        EXPECT_TRUE(PrivacyCalls(folder.path).empty());

        game.Must("tap AnalyticsConsentPopupView._acceptButton");
        game.Must("wait 2");
        state = game.Must("state");
        EXPECT_EQ(state["scene"], "Menu");
        EXPECT_EQ(state["popups"], nlohmann::json::array({"MainMenu"})) << "the first menu opens on Home";
        EXPECT_EQ(state["errors"], 0);
        EXPECT_EQ(game.Application().Preferences().GetInt("AnalyticsConsent"), 1);
        // The whole list is compared, so an extra "set" call or a swapped order fails too.
        EXPECT_EQ(PrivacyCalls(folder.path),
                  (std::vector<nlohmann::json>{
                      nlohmann::json::parse(R"({"call":"setHasUserConsent","value":true})"),
                      nlohmann::json::parse(R"({"call":"setDoNotSell","value":false})")}))
            << "the video service is told of the consent";
    }
    // Only the last two events are pinned, since others may come before them. The size check must
    // stay first: with fewer than two lines the unsigned subtraction would wrap around.
    const auto lines = AnalyticsLines(folder.path);
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines[lines.size() - 2],
              nlohmann::json::parse(R"({"event":"scene_opened","parameters":{"name":"Menu"}})"));
    EXPECT_EQ(lines.back(),
              nlohmann::json::parse(R"({"event":"popup_opened","parameters":{"name":"MainMenuPopupView"}})"));

    // The same folder still holds the accepted answer, so this session reaches the menu without a
    // tap.
    GameSession again(folder.path);
    again.Must("wait 2");
    auto state = again.Must("state");
    EXPECT_EQ(state["scene"], "Menu") << "a stored consent asks nothing";
    EXPECT_EQ(state["errors"], 0);
}

TEST(Startup, AStoredRefusalStartsNothingAndRecordsNothing) {
    DataFolder folder;
    // A stored 0 counts as an answer: start-up goes on to the menu with no popup, unlike a folder
    // with no value at all.
    engine::Preferences(folder.path).SetInt("AnalyticsConsent", 0);
    {
        GameSession game(folder.path);
        game.Must("wait 2");
        auto state = game.Must("state");
        EXPECT_EQ(state["scene"], "Menu");
        EXPECT_EQ(state["popups"], nlohmann::json::array({"MainMenu"}));
        EXPECT_TRUE(AnalyticsLines(folder.path).empty());
        EXPECT_TRUE(PrivacyCalls(folder.path).empty());
        EXPECT_TRUE(core::HapticsHelper::GetHaptics()) << "the entry start hands its haptics to the facade";
    }
    // This has to stay outside the block, as the session must be destroyed before the facade is
    // empty again.
    EXPECT_FALSE(core::HapticsHelper::GetHaptics()) << "and takes them back when it goes";
}

TEST(Startup, TheShippedGameBindsTheIdleBackendAndNeverStartsIt) {
    DataFolder folder;
    engine::Preferences(folder.path).SetInt("AnalyticsConsent", 1);
    GameSession game(folder.path);
    game.Must("wait 2");
    ASSERT_EQ(game.Must("state")["scene"], "Menu");
    auto* project = engine::ProjectContext::Find(game.Application().World());
    ASSERT_NE(project, nullptr);
    EXPECT_NE(project->Container().TryResolve<game::FirebaseService>(), nullptr);
    // The counter is declared before the lifetime that owns the subscription, so it is still alive
    // when that lifetime is destroyed.
    int announced = 0;
    engine::Lifetime owner;
    project->Container().Resolve<game::IFirebaseEvents>().OnFirebaseInitialized().Subscribe(
        owner, [&](engine::Unit) { ++announced; });
    EXPECT_EQ(announced, 0) << "nothing of the shipped game starts the backend";
    EXPECT_FALSE(game.Service<game::IScheduleEventRepository>("Entry").TryGet("Any").has_value())
        << "the timed events' record is kept over the save, empty";
}

/// What a leak would make grow: objects in the scenes, subscriptions and subjects, tweens, waits
/// and timer streams.
struct LiveCounts {
    std::size_t objects = 0;
    std::size_t subscriptions = 0;
    std::size_t subjects = 0;
    std::size_t tweens = 0;
    std::size_t waits = 0;
    std::size_t streams = 0;
    // Every field takes part, so a single count that differs makes two snapshots unequal.
    friend bool operator==(const LiveCounts&, const LiveCounts&) = default;
    // GoogleTest prints both snapshots through this when they differ, which shows the kind of
    // object that leaked.
    friend std::ostream& operator<<(std::ostream& out, const LiveCounts& counts) {
        return out << counts.objects << " objects, " << counts.subscriptions << " subscriptions, "
                   << counts.subjects << " subjects, " << counts.tweens << " tweens, " << counts.waits
                   << " waits, " << counts.streams << " streams";
    }
};

/// A wait of game time and a stream subscription that belong to `owner` and would still be
/// pending long after the next scene change.
void StartPendingWaits(engine::Time& time, engine::Lifetime& owner) {
    // The clock is passed as a parameter and not captured: the lambda is a temporary that is gone
    // after this statement, while the coroutine frame keeps its parameters across the wait. The 60
    // s outlast a scene change, which is given about 4 s at most.
    [](engine::Time& clock) -> engine::Task<> { co_await clock.Delay(60.0); }(time).Start(owner,
                                                                                          "pending wait");
    // The empty callback is enough, since what matters is that the stream and its subscription
    // exist when the owner goes.
    time.Interval(0.5).Subscribe(owner, [](std::int64_t) {});
}

TEST(Startup, SceneChangesAndRestartsLeaveNothingBehind) {
    DataFolder folder;
    engine::Preferences(folder.path).SetInt("AnalyticsConsent", 1);
    GameSession game(folder.path);
    game.Must("wait 2");
    auto& world = game.Application().World();
    auto* project = engine::ProjectContext::Find(world);
    ASSERT_NE(project, nullptr);
    // These references are taken once and used in all rounds, so the test relies on the project
    // container outliving scene reloads.
    auto& appState = project->Container().Resolve<core::IAppStateHandler>();
    auto& popups = project->Container().Resolve<core::IPopupService>();
    auto& time = project->Container().Resolve<engine::Time>();
    auto& tweens = project->Container().Resolve<engine::Tweens>();
    auto count = [&] {
        LiveCounts counts;
        for (auto* scene : world.Scenes())
            for (auto* root : scene->Roots())
                root->VisitDepthFirst(true, [&](const auto&) { ++counts.objects; });
        // Subscriptions and subjects are counted by free functions of the engine, the remaining
        // figures by the project's own tween and time services.
        counts.subscriptions = engine::LiveSubscriptionCount();
        counts.subjects = engine::LiveSubjectCount();
        counts.tweens = tweens.Count();
        counts.waits = time.PendingWaits();
        counts.streams = time.LiveStreams();
        return counts;
    };
    // Short steps until the scene has arrived and its loading view has gone, so the run stays
    // brief in simulated time under the sanitizers.
    auto arrive = [&](const std::string& scene) {
        // Gives up after 40 steps of 0.1 s. The scene name is returned either way, so a change
        // that never arrived fails in the caller's comparison. Waiting for the loading view to go
        // keeps its objects out of the counts.
        for (int step = 0; step < 40; ++step) {
            game.Must("wait 0.1");
            if (game.Must("state")["scene"] == scene && world.FindAll<game::LoadingScreenView>().empty())
                break;
        }
        game.Must("wait 0.2");
        return game.Must("state")["scene"].get<std::string>();
    };
    // Leaves with the settings popup open, still easing in, and waits pending on it.
    auto leaveBusy = [&] {
        auto shown = popups.Show(core::PopupName::GameSettings);
        ASSERT_TRUE(shown.popup);
        // Tying the waits to the popup's lifetime means they must be cancelled with it; if they
        // were not, the wait and stream counts would climb.
        StartPendingWaits(time, shown.popup->Lifetime());
    };

    // The error count is the process's: other tests in it may have logged before.
    const auto errorsBefore = game.Must("state")["errors"].get<int>();
    constexpr int Rounds = 25;       // two scene changes each
    constexpr int FirstRestart = 5;  // a restart ends each round from here on: twenty
    LiveCounts baseline;
    for (int round = 0; round < Rounds; ++round) {
        // The order matters: ending on Menu puts every round's end in the same scene.
        for (const char* scene : {"Game", "Menu"}) {
            leaveBusy();
            core::GameSceneHelper::ChangeSceneAsync(scene, 0.25f, false);
            ASSERT_EQ(arrive(scene), scene) << "round " << round;
        }
        if (round >= FirstRestart) {
            leaveBusy();
            appState.OnAppRestart();
            core::GameSceneHelper::ReloadGame("Entry");
            ASSERT_EQ(arrive("Menu"), "Menu") << "after the restart of round " << round;
        }
        // The baseline is taken after the first restart, in round 5, once the earlier rounds have
        // run. Rounds 6 to 24 then add 19 restarts and 38 scene changes, so one object leaked per
        // restart would show as 19 extra.
        if (round == FirstRestart) baseline = count();
    }
    // Both snapshots are taken in the menu just after a restart, which is what makes exact
    // equality a fair demand.
    EXPECT_EQ(count(), baseline) << "nothing that lives grows with scene changes and restarts";
    EXPECT_EQ(game.Must("state")["errors"].get<int>(), errorsBefore);
}

}  // namespace
