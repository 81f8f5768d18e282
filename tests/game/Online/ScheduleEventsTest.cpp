/*
 * Checks the state machine that runs scheduled events: waiting for the next one, starting it,
 * saving it while it runs and finishing it, also across restarts. The machine takes its plan from
 * the schedule value, hears of new fetches through the remote events, and uses a timer to notice
 * the start and the end. What it announces goes into a journal, and what it saves is read back
 * from the fake save. Time moves only when a test advances the wall clock and ticks the timers.
 */
#include "game/Online/ScheduleEvents.h"

#include "core/Timers/MemoryTimerRepository.h"
#include "core/Timers/TimeProvider.h"
#include "core/Timers/TimerEvents.h"
#include "core/Timers/TimerService.h"
#include "engine/scene/World.h"
#include "game/FakeCommandApplier.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using game::ScheduleConfig;
using game::ScheduleEventConfig;

struct ScheduledEvents : testing::Test {
    static constexpr std::int64_t Now = 1'800'000'000;  // Unix seconds
    std::shared_ptr<engine::SimulatedWallClock> wall =
        std::make_shared<engine::SimulatedWallClock>(Now * 1000);
    engine::World world{wall, 1};
    core::TimeProvider clock{world};
    core::testing::MemoryTimerRepository timerRecords;
    core::TimerEvents timerEvents;
    core::TimerService timers{clock, timerRecords, timerEvents};
    gametest::FakeCommandApplier save;
    game::ScheduleEventRepository repository{save};
    game::RemoteConfigEvents remoteEvents;
    game::FirebaseConfig<ScheduleConfig> schedule;
    std::vector<std::string> journal;
    std::unique_ptr<game::ScheduleEventStateMachine> machine;

    // Plays a start of the game. A second call acts as a restart: the old machine is disposed,
    // while the save, the schedule, the timers and the journal carry over to the new one.
    void Boot() {
        if (machine) machine->Dispose();
        machine = std::make_unique<game::ScheduleEventStateMachine>("league", schedule, repository,
                                                                    remoteEvents, clock, timers);
        // Subscribed before Init, because Init itself can announce a start or a finish. Release
        // lets the subscription outlive this statement.
        machine->EventStartOrContinue
            .Subscribe([this](int id) { journal.push_back("start " + std::to_string(id)); })
            .Release();
        machine->EventFinished
            .Subscribe([this](int id) { journal.push_back("finish " + std::to_string(id)); })
            .Release();
        machine->Init();
    }
    // Moves in steps of at most one second with a tick after each, so a start and an end inside
    // one long advance are met one after the other. Advance(2.5) gives steps of 1, 1 and 0.5.
    void Advance(double seconds) {
        for (double left = seconds; left > 0; left -= 1.0) {
            wall->Advance(std::min(1.0, left));
            timers.Tick();
        }
    }
    // Empty when nothing is saved for the event, which is the state both before a start and after
    // a finish.
    std::optional<game::ScheduleEventSaveData> Saved() {
        return save.save.ScheduleEventSave.Events.TryGetValue("league");
    }
};

TEST(ScheduleConfig, FindsTheCurrentOrNextEvent) {
    // Each entry is id, rotation id, start and end. The start belongs to the event and the end
    // does not: at 100 event 1 runs, at 200 it is over and event 2 is waiting, and at 400 nothing
    // is left.
    const ScheduleConfig config{{{1, 0, 100, 200}, {2, 0, 300, 400}}};
    using State = game::ScheduleEventConfigData::State;
    EXPECT_EQ(config.GetCurrentOrNextEvent(50).CurrentState, State::Waiting);
    EXPECT_EQ(config.GetCurrentOrNextEvent(100).Event->Id, 1);
    EXPECT_EQ(config.GetCurrentOrNextEvent(100).CurrentState, State::Running);
    EXPECT_EQ(config.GetCurrentOrNextEvent(200).Event->Id, 2);
    EXPECT_EQ(config.GetCurrentOrNextEvent(200).CurrentState, State::Waiting);
    EXPECT_EQ(config.GetCurrentOrNextEvent(400).CurrentState, State::NothingScheduled);
    EXPECT_FALSE(config.GetCurrentOrNextEvent(400).Event);
}

TEST_F(ScheduledEvents, AnEventAcrossItsStartARestartAndItsEnd) {
    schedule.Value = ScheduleConfig{{{1, 0, Now - 500, Now - 100}, {2, 3, Now + 60, Now + 600}}};
    Boot();
    EXPECT_EQ(machine->Model().State, game::ScheduleEventState::WaitingToStart);
    EXPECT_FALSE(Saved());
    // Event 1 is already over and is skipped. Event 2 starts at 60 s, so 59 s must leave the
    // journal empty and 61 s must not.
    Advance(59);
    EXPECT_TRUE(journal.empty());
    Advance(2);
    EXPECT_EQ(journal, (std::vector<std::string>{"start 2"}));
    ASSERT_TRUE(Saved());
    EXPECT_EQ(Saved()->RotationId, 3);

    // The schedule moves the end while the event runs; a restart picks that up.
    schedule.Value->EventDates[1].EndDate = Now + 300;
    Boot();
    EXPECT_EQ(journal.back(), "start 2");
    EXPECT_EQ(Saved()->EndDate, Now + 300);
    // The clock stands at Now + 61 here, so this reaches Now + 361: past the new end at Now + 300
    // but short of the old one at Now + 600.
    Advance(300);
    EXPECT_EQ(journal.back(), "finish 2");
    EXPECT_FALSE(Saved());
    EXPECT_FALSE(timers.IsActive(machine->TimerId()));
}

TEST_F(ScheduledEvents, ARestartAfterTheEndFinishesTheSavedEvent) {
    // No schedule is set in this test, so the finish has to come from the saved record alone, and
    // without a start before it.
    save.Apply(game::ScheduleEventWriteCommand("league", {4, 0, Now - 100, Now - 10}));
    Boot();
    EXPECT_EQ(journal, (std::vector<std::string>{"finish 4"}));
    EXPECT_FALSE(Saved());
}

TEST_F(ScheduledEvents, WaitsForAFetchAndAnEmptyOneSchedulesNothing) {
    Boot();
    remoteEvents.OnConfigsFetched().Publish();
    EXPECT_EQ(machine->Model().State, game::ScheduleEventState::ReceivedRemoteConfig);
    // The event began ten seconds ago, so the next fetch starts it at once with no waiting.
    schedule.Value = ScheduleConfig{{{7, 0, Now - 10, Now + 10}}};
    remoteEvents.OnConfigsFetched().Publish();
    EXPECT_EQ(journal, (std::vector<std::string>{"start 7"}));
    machine->Dispose();
    remoteEvents.OnConfigsFetched().Publish();
    // Passes the end at Now + 10, where a machine still alive would add a finish to the journal.
    Advance(20);
    EXPECT_EQ(journal.size(), 1u) << "a disposed machine hears nothing";
}

// An ended event that was not saved gets no finish, unlike one that had been saved as running.
TEST_F(ScheduledEvents, AllEventsEndedSavesNothingAndRunsNoTimer) {
    schedule.Value = ScheduleConfig{{{1, 0, Now - 500, Now - 100}}};
    Boot();
    EXPECT_FALSE(Saved());
    EXPECT_FALSE(timers.IsActive(machine->TimerId()));
    EXPECT_TRUE(journal.empty());
}

}  // namespace
