/*
 * Builds the save feature through its installers in a real container and drives it with simulated
 * game time, app pauses and scene events. Creating an Entry loads the save from the given folder
 * and starts a session, and destroying it disposes the container, so two entries over one folder
 * act as two runs of the game. A write finishes some time after it was requested, so the tests
 * poll for its result, or sleep when they have to show that none came.
 */
#include "../../core/FakeAppStateHandler.h"
#include "SaveTestSupport.h"

#include "core/DiExtensions/DynamicDiContainerResolver.h"
#include "core/SceneManagement/GameSceneHelper.h"
#include "core/SessionTracker/SessionTrackerService.h"
#include "core/Timers/DailyBoundary.h"
#include "engine/di/Container.h"
#include "engine/tasks/Time.h"
#include "game/PlayTimeTracker/PlayTimeTrackerService.h"
#include "game/SaveGame/HapticsRepository.h"
#include "game/SaveGame/LanguageRepository.h"
#include "game/SaveGame/SaveGameBatchInitializer.h"
#include "game/SaveGame/SaveGameInstaller.h"
#include "game/SaveGame/TimerRepository.h"

#include <gtest/gtest.h>

namespace {

using namespace savetest;
using namespace std::chrono_literals;

constexpr std::int64_t Epoch = 1'767'000'000'000;  // Unix milliseconds

/// The application's state as the entry context sees it: who listens to going to the background.
using AppState = core::testing::FakeAppStateHandler;

/// The entry context's save, as the composition root builds it, over one data folder.
struct Entry {
    explicit Entry(const TempFolder& folder) : world(std::make_shared<engine::SimulatedWallClock>(Epoch), 1) {
        // The scene helper is reached through static calls and so is shared by all tests. It is
        // pointed at this entry's world before the container builds anything, and the destructor
        // clears it again.
        core::GameSceneHelper::Use(world, time);
        container.Bind<engine::World>().FromInstance(world);
        container.Bind<AppState>().InterfacesAndSelf().FromInstance(appState);
        container.Bind<core::DynamicDiContainerResolver>().InterfacesAndSelf().AsSingle();
        container.Bind<core::SaveGameEnvironment>().FromInstance(
            std::make_shared<core::SaveGameEnvironment>(Environment(folder, nullptr, "1.4.0")));
        container.Install<game::SaveGameInstaller>();
        container.Install<game::PlayTimeTrackerInstaller>();
        container.Install<core::SessionTrackerInstaller>();
        // Comes after the last binding and installer, since it starts the services. When the
        // constructor returns, the session has already been counted.
        container.Initialize();
    }
    ~Entry() {
        // The container goes first, while the world and the app state are still alive. Its
        // services must take themselves off the list of pausables, and the check below fails the
        // test if one stays behind.
        container.Dispose();
        core::GameSceneHelper::Reset();
        EXPECT_TRUE(appState.pausables.empty());
    }

    game::Save& Save() { return container.Resolve<game::SaveGameService>().Save(); }
    /// Runs frames of game time and ticks the container, as the entry context does.
    void Run(double seconds, double timeScale = 1.0) {
        world.Clock().SetTimeScale(timeScale);
        // A quarter second is exact in binary, so the sum does not drift: 9.75 seconds take 39
        // frames. The small margin keeps a slightly rounded length from adding one more frame.
        for (double done = 0; done < seconds - 1e-9; done += 0.25) {
            world.Frame(0.25, false);
            container.Tick();
        }
    }

    engine::World world;
    engine::Time time{world};
    AppState appState;
    // Declared last and so destroyed first, before the world and the app state that were bound
    // into it.
    engine::Container container;
};

TEST(SaveGameInstaller, SessionsAreCountedAndTheFirstOneIsRecordedOnce) {
    TempFolder folder;
    {
        Entry entry(folder);
        EXPECT_EQ(entry.Save().SessionTrackerSave.SessionCount, 1);
        // The clock runs in milliseconds but the timestamp is stored in seconds, so
        // 1,767,000,000,000 becomes 1,767,000,000.
        EXPECT_EQ(entry.Save().SessionTrackerSave.FirstSessionTimestamp, Epoch / 1000);
        EXPECT_EQ(entry.Save().SessionTrackerSave.FirstSessionAppVersion, "1.4.0");
        EXPECT_TRUE(entry.container.Resolve<core::SessionTrackerService>().IsFirstSession());
        // Going to the background requests the write, and leaving the scope lets disposal finish
        // it. The next entry therefore reads a count of 1 and makes it 2, while the first-session
        // fields stay as they were.
        entry.appState.Pause(true);  // to the background
    }
    Entry again(folder);
    EXPECT_EQ(again.Save().SessionTrackerSave.SessionCount, 2);
    EXPECT_EQ(again.Save().SessionTrackerSave.FirstSessionTimestamp, Epoch / 1000);
    EXPECT_FALSE(again.container.Resolve<core::SessionTrackerService>().IsFirstSession());
}

TEST(SaveGameInstaller, SceneLoadsAreCountedPerScene) {
    TempFolder folder;
    Entry entry(folder);
    LogCapture log;
    auto& sessions = entry.container.Resolve<core::SessionTrackerService>();
    for (auto scene : {"Menu", "Game", "Menu"})
        core::GameSceneHelper::GetOnSceneChangeFinish().Publish({scene});
    EXPECT_EQ(sessions.GetSceneCount("Menu"), 2);
    // A scene that was never loaded reads as zero rather than failing.
    EXPECT_EQ(sessions.GetSceneCount("Entry"), 0);
    EXPECT_EQ(log.Count("[SessionTracker] Scene changed to Menu for the 2 time."), 1u);
}

TEST(SaveGameInstaller, PlayTimeGrowsInStepsOfTenSecondsOfGameTime) {
    struct Case {
        double seconds, timeScale;
        std::int64_t added;
    };
    // Time is added in full tens, so 29 seconds give 20 and 9.75 give 0. In the last case 60
    // seconds of frames run at time scale 0, where game time stands still, so nothing is added.
    for (auto [seconds, timeScale, added] : {Case{30, 1, 30}, {29, 1, 20}, {9.75, 1, 0}, {60, 0, 0}}) {
        SCOPED_TRACE(seconds);
        TempFolder folder;
        Entry entry(folder);
        entry.Run(seconds, timeScale);
        EXPECT_EQ(entry.Save().PlayTimeInSeconds, added);
    }
}

TEST(SaveGameInstaller, WritePointsWriteOnlyWhenSomethingChanged) {
    TempFolder folder;
    Entry entry(folder);
    auto& service = entry.container.Resolve<game::SaveGameService>();
    // Atomic so that the listener may count on a writing thread while the test polls.
    std::atomic<int> writes = 0;
    auto subscription = service.OnSavedLocaly([&](const std::string&) { ++writes; });
    entry.appState.Pause(true);  // the session counters are pending
    ASSERT_TRUE(Eventually([&] { return writes == 1; }));
    entry.appState.Pause(false);
    core::GameSceneHelper::OnSceneChangedAsyncStart().Publish();  // nothing changed since
    // A write that must not happen cannot be waited for, so it gets a quarter of a second to show
    // up.
    std::this_thread::sleep_for(250ms);
    EXPECT_EQ(writes, 1);
    entry.container.Resolve<core::IHapticsRepository>().SetHaptics(false);
    core::GameSceneHelper::OnSceneChangedAsyncStart().Publish();
    ASSERT_TRUE(Eventually([&] { return writes == 2; }));
    EXPECT_FALSE(ReadBack(folder)->HapticsSave.Enabled);
}

TEST(SaveGameInstaller, ANewPersistentTimerIsWrittenAtOnceAndItsDeletionWaits) {
    TempFolder folder;
    Entry entry(folder);
    auto& timers = entry.container.Resolve<core::ITimerRepository>();
    timers.SetTimerPersistence("limit", {"limit", Epoch, 60'000, false});
    // ReadBack holds nothing until a save has been written, so its result is tested before it is
    // dereferenced.
    ASSERT_TRUE(Eventually(
        [&] { return ReadBack(folder) && ReadBack(folder)->TimersSave.Timers.ContainsKey("limit"); }));
    const auto saved = timers.GetTimerPersistence("limit");
    ASSERT_TRUE(saved.has_value());
    EXPECT_EQ(saved->Id, "limit");
    EXPECT_EQ(saved->DurationMs, 60'000);

    timers.DeleteTimer("limit");
    EXPECT_FALSE(timers.GetTimerPersistence("limit").has_value());  // gone from memory at once
    std::this_thread::sleep_for(250ms);
    EXPECT_TRUE(ReadBack(folder)->TimersSave.Timers.ContainsKey("limit"));  // the file waits for a request
    // Deleting an unknown id has to pass quietly; no check follows, because getting past the call
    // is the check.
    timers.DeleteTimer("never there");
}

TEST(SaveGameInstaller, AChosenLanguageIsWrittenWithItsOwnRequest) {
    TempFolder folder;
    Entry entry(folder);
    auto languages =
        entry.container.Instantiate<game::LanguageRepository>();  // as the language feature binds it
    EXPECT_FALSE(languages->GetLanguage().has_value());
    languages->SaveLanguage("de");
    // The language member is empty until one is chosen, so the poll ends when the file holds a
    // value. No pause or scene change is needed for this write.
    ASSERT_TRUE(Eventually(
        [&] { return ReadBack(folder) && ReadBack(folder)->GameSettingsSave.LanguageIdentifier; }));
    EXPECT_EQ(ReadBack(folder)->GameSettingsSave.LanguageIdentifier, "de");
}

TEST(DailyBoundary, EndsAtTheNextHourOfTheDayInUtc) {
    constexpr std::int64_t Hour = 3'600'000, Day = 24 * Hour;
    // A whole number of days since the Unix epoch falls on midnight in UTC, whichever number is
    // picked.
    constexpr std::int64_t Midnight = 20'000 * Day;
    struct Case {
        std::int64_t now;
        int offset;
        std::int64_t expected;
    };
    // One second before 05:00 leaves 1000 ms, but exactly at 05:00 the boundary counts as passed
    // and a full day remains. At 23:00 the next 05:00 lies across midnight, 6 hours away. With
    // offset 0 the boundary is midnight itself, 12 hours after noon.
    for (auto [now, offset, expected] : {Case{Midnight + 5 * Hour - 1000, 5, 1000},
                                         {Midnight + 5 * Hour, 5, Day},
                                         {Midnight, 5, 5 * Hour},
                                         {Midnight + 23 * Hour, 5, 6 * Hour},
                                         {Midnight + 12 * Hour, 0, 12 * Hour}}) {
        SCOPED_TRACE(now - Midnight);
        EXPECT_EQ(core::MillisecondsUntilNextDailyBoundary(now, offset), expected);
    }
}

}  // namespace
