/*
 * Follows the daily timer through whole runs of the game. The wall clock and the saved records
 * live outside Session, so a second Session over the same two acts as a restart. Every Frame moves
 * the wall clock, then runs the world, then ticks the timers.
 */
#include "core/Timers/DailyBoundary.h"
#include "core/Timers/MemoryTimerRepository.h"
#include "core/Timers/RecurringDailyPersistentTimerWrapper.h"
#include "core/Timers/TimeProvider.h"
#include "core/Timers/TimerEvents.h"
#include "core/Timers/TimerService.h"
#include "engine/scene/World.h"
#include "engine/tasks/Time.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using namespace std::chrono_literals;

constexpr std::int64_t Hour = 3'600'000, Day = 24 * Hour;
// A whole number of days since the Unix epoch is midnight UTC, so hours can simply be added.
constexpr std::int64_t Midnight = 20'000 * Day;

/// One start of the game: a world, its timers and one daily timer over the saved records.
struct Session {
    Session(std::shared_ptr<engine::SimulatedWallClock> clock, core::testing::MemoryTimerRepository& records)
        : wall(std::move(clock)),
          world(wall, 1),
          time(world),
          provider(world),
          timers(provider, records, events) {
        // Built in the constructor body, when the counters are already zero, because Execute may
        // call the created callback at once.
        daily = std::make_unique<core::RecurringDailyPersistentTimerWrapper>(
            "daily", timers, owner, [this] { ++created; }, [this] { ++finished; },
            core::RecurringDailyPersistentTimerWrapper::STANDARD_EVENT_OFFSET, provider, time);
        daily->Execute();
    }
    void Frame(std::chrono::milliseconds step = 16ms) {
        wall->Advance(std::chrono::duration<double>(step).count());
        world.Frame(0.016, false);
        timers.Tick();
    }

    // Members are built from the ones above them and destroyed in reverse, so daily goes before
    // the timers and the world it uses.
    std::shared_ptr<engine::SimulatedWallClock> wall;
    engine::World world;
    engine::Time time;
    core::TimeProvider provider;
    core::TimerEvents events;
    core::TimerService timers;
    engine::Lifetime owner;
    std::unique_ptr<core::RecurringDailyPersistentTimerWrapper> daily;
    int created = 0, finished = 0;
};

TEST(RecurringDailyTimer, EndsAtFiveUtcAndStartsTheNextDayOnItsOwn) {
    core::testing::MemoryTimerRepository records;
    auto wall = std::make_shared<engine::SimulatedWallClock>(Midnight + 5 * Hour - 1000);  // 04:59:59
    Session session(wall, records);
    EXPECT_EQ(session.created, 1);
    EXPECT_EQ(session.timers.GetRemainingTimeInSeconds("daily"), 1);
    // 120 frames of 16 ms make 1.92 s, which is past the one second left.
    for (int frame = 0; frame < 120; ++frame) session.Frame();
    EXPECT_EQ(session.finished, 1);
    ASSERT_TRUE(session.timers.IsActive("daily"));  // the next period
    EXPECT_GT(session.timers.GetRemainingTimeInSeconds("daily"), 23 * 3600);
    // The follow-up period does not count as a creation.
    EXPECT_EQ(session.created, 1);
}

TEST(RecurringDailyTimer, AfterARestartTheSavedPeriodGoesOnAndMissedDaysFinishOnce) {
    core::testing::MemoryTimerRepository records;
    auto wall = std::make_shared<engine::SimulatedWallClock>(Midnight + 10 * Hour);
    {
        // The inner scope destroys the first session before the clock jumps, so what carries over
        // is in records and wall.
        Session first(wall, records);
        first.Frame();
    }
    ASSERT_TRUE(records.records.contains("daily"));
    wall->Advance(3.0 * 24 * 3600);  // closed for three days
    Session again(wall, records);
    EXPECT_EQ(again.created, 0);  // the record was there
    for (int frame = 0; frame < 10; ++frame) again.Frame();
    // Three 05:00 boundaries went by between the two sessions, yet the finish is reported once.
    EXPECT_EQ(again.finished, 1);
    ASSERT_TRUE(again.timers.IsActive("daily"));
    const auto remaining = again.timers.GetRemainingTimeInSeconds("daily");
    // The new period ends at the next boundary, not 24 hours after the restart. From just after
    // 10:00 that is a little under 19 hours, or 68399 whole seconds.
    EXPECT_EQ(remaining, core::MillisecondsUntilNextDailyBoundary(wall->NowUnixMs(), 5) / 1000);
}

}  // namespace
