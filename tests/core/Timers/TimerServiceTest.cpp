/*
 * Exercises the timer service on a simulated wall clock. A timer is described by CreateTimer and
 * Wait, started by AsRuntime or AsPersistent, and then given handlers, which the fixture's Note
 * turns into journal lines. Ticks and finishes are raised from Tick, so Frame first moves the
 * clock and then ticks, and the journal shows what fired in which order. Persistent timers also
 * pass through the in-memory repository.
 */
#include "core/LogCapture.h"
#include "core/Timers/MemoryTimerRepository.h"
#include "core/Timers/TimeProvider.h"
#include "core/Timers/TimerEvents.h"
#include "core/Timers/TimerInstaller.h"
#include "core/Timers/TimerService.h"
#include "engine/di/Container.h"
#include "engine/scene/World.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace {

using namespace std::chrono_literals;
using core::TimerEventData;
using core::TimerPersistence;

struct TimerFixture : testing::Test {
    static constexpr std::int64_t Epoch = 1'700'000'000'000;
    // The declaration order matters from here to timers, since each of these objects is built from
    // ones declared above it.
    std::shared_ptr<engine::SimulatedWallClock> wall = std::make_shared<engine::SimulatedWallClock>(Epoch);
    engine::World world{wall, 1};
    core::TimeProvider time{world};
    core::testing::MemoryTimerRepository repository;
    core::TimerEvents events;
    core::TimerService timers{time, repository, events};
    std::vector<std::string> journal;
    engine::Lifetime owner;

    // The text is captured by copy because the handler outlives this call. A what of "finish" on
    // the timer "now" writes "finish now".
    core::TimerHandler Note(std::string what) {
        return [this, what](const TimerEventData& data) { journal.push_back(what + " " + data.TimerId); };
    }
    // One frame: the clock moves, then the service ticks.
    void Frame(std::chrono::milliseconds step = 16ms) {
        wall->Advance(std::chrono::duration<double>(step).count());
        timers.Tick();
    }
};

TEST_F(TimerFixture, ATimerFinishesAtTheFirstTickAtOrAfterItsEnd) {
    timers.CreateTimer("now").Wait(0).AsRuntime().OnFinish(Note("finish"));
    timers.CreateTimer("soon").Wait(100ms).AsRuntime().OnFinish([&](const TimerEventData& data) {
        EXPECT_LE(data.RemainingTime, 0ms);
        EXPECT_FALSE(timers.IsActive("soon")) << "out of the running set before its handlers run";
        timers.CreateTimer("soon").Wait(1h).AsRuntime();  // so the id can be used again at once
    });
    // A wait of zero does not finish inside the call that starts the timer; it still needs a tick.
    EXPECT_TRUE(timers.IsActive("now"));
    EXPECT_TRUE(journal.empty());
    Frame(0ms);
    EXPECT_EQ(journal, (std::vector<std::string>{"finish now"}));
    // At 99 ms one millisecond is left. The next frame brings the rest to exactly 0, which counts
    // as ended.
    Frame(99ms);
    EXPECT_TRUE(timers.IsActive("soon"));
    Frame(1ms);
    EXPECT_TRUE(timers.IsActive("soon")) << "the new timer of the same id";
    // Nearly an hour left proves that this is the timer made inside the handler and not the old
    // one.
    EXPECT_GT(timers.GetRemainingTimeInSeconds("soon"), 3500);
}

TEST_F(TimerFixture, TimersDueTogetherFinishInOneFrameTheLaterRegisteredFirst) {
    timers.CreateTimer("first").Wait(1000).AsRuntime().OnFinish(Note("finish"));
    timers.CreateTimer("second").Wait(1000).AsRuntime().OnFinish(Note("finish"));
    timers.CreateTimer("earlier").Wait(500).AsRuntime().OnFinish(Note("finish"));
    timers.CreateTimer("later").Wait(1h).AsRuntime().OnFinish(Note("finish"));
    world.Clock().SetTimeScale(0);  // the game's pause does not hold timers back
    Frame(2s);
    // This is the reverse of the order of creation. The timer with the earliest end was also
    // created last of these three, so the list does not show an ordering by end time.
    EXPECT_EQ(journal, (std::vector<std::string>{"finish earlier", "finish second", "finish first"}));
    EXPECT_TRUE(timers.IsActive("later"));
}

TEST_F(TimerFixture, ATimerThatFellBehindCatchesUpOneTickPerFrameAndTicksBeforeItFinishes) {
    timers.CreateTimer("limit").Wait(20s).AsRuntime().OnTick(Note("tick"), 1000).OnFinish(Note("finish"));
    // Ten ticks of 1000 ms fall due at once. This frame raises one, the nine empty frames below
    // raise the others, and an eleventh frame adds none.
    Frame(10s);
    EXPECT_EQ(journal, (std::vector<std::string>{"tick limit"}));
    for (int i = 0; i < 9; ++i) Frame(0ms);
    EXPECT_EQ(journal.size(), 10u);
    Frame(0ms);
    EXPECT_EQ(journal.size(), 10u) << "caught up";

    journal.clear();
    // Ten more ticks are due by now, but the timer ends after one of them and the other nine are
    // dropped.
    Frame(10s);  // at its end: the tick comes first in the same frame
    EXPECT_EQ(journal, (std::vector<std::string>{"tick limit", "finish limit"}));
}

TEST_F(TimerFixture, RemainingSecondsAreTruncatedTowardZero) {
    timers.CreateTimer("t").Wait(60'000).AsRuntime();
    struct Case {
        std::chrono::milliseconds step;
        std::int64_t seconds;
    };
    // 60 s: after 100 ms 59.9 s are left; then 0.5 s; then 1.5 s past the end, before a tick.
    for (auto [step, seconds] : {Case{100ms, 59}, {59'400ms, 0}, {2'000ms, -1}}) {
        SCOPED_TRACE(seconds);
        // The clock moves without a Tick, so the timer stays in the running set past its end and
        // its remaining time turns negative. Truncation makes -1.5 s into -1, where rounding down
        // would give -2.
        wall->Advance(std::chrono::duration<double>(step).count());
        EXPECT_EQ(timers.GetRemainingTimeInSeconds("t"), seconds);
    }
    // An unknown id also gives 0, the same as a timer in its last second, so this number cannot
    // tell whether a timer runs. IsActive can.
    EXPECT_EQ(timers.GetRemainingTimeInSeconds("none"), 0);
    EXPECT_LT(timers.GetTimer("t")->GetRemainingTime(), 0ms);
}

TEST_F(TimerFixture, ARunningIdCannotBeCreatedOrRestoredAgain) {
    timers.CreateTimer("daily").Wait(1h).AsPersistent();
    // Written out as try and catch because the message is compared too. CreateTimer itself throws,
    // before a duration is set.
    try {
        timers.CreateTimer("daily");
        FAIL() << "a second timer of a running id";
    } catch (const std::logic_error& error) {
        EXPECT_STREQ(error.what(), "Timer with id daily already exists!");
    }
    // A record for this id does exist, but the running timer is enough to refuse the restore.
    EXPECT_THROW(timers.TryLoadFromPersistence("daily"), std::logic_error);
    EXPECT_EQ(timers.GetRemainingTimeInSeconds("daily"), 3600) << "the running timer is untouched";
}

TEST_F(TimerFixture, PersistentTimersKeepARecordUntilTheyEndUnlessACancelKeepsIt) {
    timers.CreateTimer("kept").Wait(1h).AsPersistent();
    timers.CreateTimer("dropped").Wait(1h).AsPersistent();
    timers.CreateTimer("finished").Wait(1s).AsPersistent();
    timers.CreateTimer("memory").Wait(1s).AsRuntime();
    EXPECT_EQ(repository.records.size(), 3u);
    // The record holds the id, the start in Unix milliseconds, the length in milliseconds, here
    // one hour, and the paused flag.
    EXPECT_EQ(repository.records["kept"], (TimerPersistence{"kept", Epoch, 3'600'000, false}));
    EXPECT_EQ(timers.GetTimerPersistence("kept"), repository.records["kept"]);

    timers.CancelTimer("kept", true);
    timers.CancelTimer("dropped", false);
    // This second ends both finished and memory. The record of finished goes with it, and dropped
    // lost its own at the cancel, so kept remains.
    Frame(1s);
    EXPECT_EQ(repository.records.size(), 1u);
    EXPECT_FALSE(timers.IsActive("kept"));
    EXPECT_EQ(timers.TryLoadFromPersistence("dropped"), nullptr);
    EXPECT_EQ(timers.TryLoadFromPersistence("finished"), nullptr);
    ASSERT_NE(timers.TryLoadFromPersistence("kept"), nullptr);
    EXPECT_EQ(timers.GetRemainingTimeInSeconds("kept"), 3599) << "counted from its saved start";
    // The three writes are the three persistent timers being started.
    EXPECT_EQ(repository.writes, 3) << "a restore does not write the record again";
}

TEST_F(TimerFixture, ARestoredTimerWhoseEndPassedWhileClosedFinishesAtTheNextTick) {
    // Started an hour before the clock's present time and one minute long, so it ended 59 minutes
    // ago.
    repository.records["limit"] = {"limit", Epoch - 3'600'000, 60'000, false};
    core::ITimerObservable* restored = timers.TryLoadFromPersistence("limit");
    ASSERT_NE(restored, nullptr);
    // Handlers are not part of a record, so they are attached again after the restore and before
    // the next tick. Three ticks of 20 s are overdue here, but one is raised before the finish.
    restored->OnTick(Note("tick"), 20'000).OnFinish(Note("finish")).AddTo(owner);
    EXPECT_TRUE(timers.IsActive("limit"));
    Frame(0ms);
    EXPECT_EQ(journal, (std::vector<std::string>{"tick limit", "finish limit"}));
    EXPECT_TRUE(repository.records.empty());
}

TEST_F(TimerFixture, APausedRecordGetsNoTicksButStillFinishes) {
    // The last field marks the record as paused. That silences the ticks but does not move the
    // end, which still falls 5 s after the saved start.
    repository.records["frozen"] = {"frozen", Epoch, 5'000, true};
    timers.TryLoadFromPersistence("frozen")->OnTick(Note("tick"), 1000).OnFinish(Note("finish"));
    for (int i = 0; i < 6; ++i) Frame(1s);
    EXPECT_EQ(journal, (std::vector<std::string>{"finish frozen"}));
}

TEST_F(TimerFixture, ACancelRaisesOnlyTheCancelEventAndAnnouncesTheEnd) {
    std::vector<std::string> announced;
    // Spawn and despawn are announced for the service as a whole, apart from the handlers of a
    // single timer, so the list shows one plus and one minus despite the repeated cancel.
    auto spawned = events.OnTimerSpawned().Subscribe(
        [&](core::ITimerObservable* t) { announced.push_back("+" + t->Id()); });
    auto despawned = events.OnTimerDespawned().Subscribe(
        [&](core::ITimerObservable* t) { announced.push_back("-" + t->Id()); });
    timers.CreateTimer("offer").Wait(1h).AsRuntime().OnCancelled(Note("cancel")).OnFinish(Note("finish"));
    timers.CancelTimer("offer", false);
    timers.CancelTimer("offer", false);  // no longer running: nothing
    timers.CancelTimer("none", false);
    // Runs past the original end to show that the cancel removed the finish and did not merely
    // delay it.
    Frame(2h);
    EXPECT_EQ(journal, (std::vector<std::string>{"cancel offer"}));
    EXPECT_EQ(announced, (std::vector<std::string>{"+offer", "-offer"}));
    EXPECT_EQ(timers.GetTimer("offer"), nullptr);
}

TEST_F(TimerFixture, EachFetchStartsASessionThatEndsOnlyItsOwnSubscriptions) {
    timers.CreateTimer("shop").Wait(10s).AsRuntime().OnFinish(Note("service"));
    {
        engine::Lifetime view;
        // AddTo ties both handlers of this fetch to view. When view is destroyed they end, while
        // the handler attached at creation stays.
        timers.GetTimer("shop")->OnTick(Note("view tick"), 1000).OnFinish(Note("view")).AddTo(view);
        Frame(1s);
        EXPECT_EQ(journal, (std::vector<std::string>{"view tick shop"}));
    }  // the view closes
    engine::Lifetime popup;
    timers.GetTimer("shop")->OnFinish(Note("popup")).AddTo(popup);
    // Eleven seconds have passed in all, so the timer of 10 s ends here. No entry from the closed
    // view appears, and the two remaining handlers run in the order they were attached.
    Frame(10s);
    EXPECT_EQ(journal, (std::vector<std::string>{"view tick shop", "service shop", "popup shop"}));
}

TEST_F(TimerFixture, AFailingHandlerIsLoggedAndTheOthersStillRun) {
    // The capture has to exist before the frame in which the handler throws.
    core::testing::LogCapture log;
    timers.CreateTimer("bad")
        .Wait(0)
        .AsRuntime()
        .OnFinish([](const TimerEventData&) { throw std::runtime_error("boom"); })
        .OnFinish(Note("finish"));
    // The exception does not leave Tick, and the second handler of the same event still gets its
    // call.
    Frame();
    EXPECT_EQ(log.Errors("boom"), 1);
    EXPECT_EQ(journal, (std::vector<std::string>{"finish bad"}));
}

TEST_F(TimerFixture, DisposingTheServiceEndsEverySubscription) {
    timers.CreateTimer("a").Wait(1s).AsRuntime().OnFinish(Note("finish"));
    timers.Dispose();
    // Ticking after Dispose is allowed and raises nothing, though the timer's end has passed.
    Frame(2s);
    EXPECT_TRUE(journal.empty());
    EXPECT_FALSE(timers.IsActive("a"));
}

TEST(TimerInstaller, BindsATickingServiceOnTheWorldsWallClock) {
    auto wall = std::make_shared<engine::SimulatedWallClock>(0);
    engine::World world{wall, 1};
    core::testing::MemoryTimerRepository repository;
    engine::Container container;
    // The world and the repository are bound by the test before the installer runs. Under makes
    // the repository available as the ITimerRepository interface.
    container.Bind<engine::World>().FromInstance(world);
    container.Bind<core::testing::MemoryTimerRepository>().Under<core::ITimerRepository>().FromInstance(
        repository);
    container.Install<core::TimerInstaller>();
    container.Initialize();
    bool finished = false;
    container.Resolve<core::ITimerService>().CreateTimer("t").Wait(5s).AsPersistent().OnFinish(
        [&](const TimerEventData&) { finished = true; });
    EXPECT_EQ(container.Resolve<core::ITimeProvider>().CurrentTimeSeconds(), 0);
    wall->Advance(5.0);
    // The test ticks the container and not the service, so a finish here shows that the installer
    // registered the service for ticking.
    container.Tick();
    EXPECT_TRUE(finished);
    // The finish also removed the record that AsPersistent had stored.
    EXPECT_TRUE(repository.records.empty());
    container.Dispose();
}

}  // namespace
