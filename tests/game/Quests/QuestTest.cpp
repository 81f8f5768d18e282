/*
 * Drives quest tasks through the counter events and the clock, and checks both the values in
 * memory and what reaches the save. Typically a test writes quests into the in-memory save, loads
 * a group built on the same events and repository, and then publishes events or advances a
 * simulated clock. SaveGroup has to run before LoadGroup, because it also fills the configuration
 * map that the load looks quests up in. Progress is read back under a key of quest id, underscore
 * and task number. The later tests go below the group, to the row order, the cleaner and the
 * failures on bad data.
 */
#include "core/LogCapture.h"
#include "core/Timers/MemoryTimerRepository.h"
#include "core/Timers/TimeProvider.h"
#include "core/Timers/TimerEvents.h"
#include "core/Timers/TimerService.h"
#include "engine/scene/World.h"
#include "engine/tasks/Time.h"
#include "game/FakeCommandApplier.h"
#include "game/Quests/Quest.h"
#include "game/Quests/QuestCountersEvents.h"
#include "game/Quests/QuestRepository.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <stdexcept>
#include <vector>

namespace {

using game::Quest;
using game::QuestConfig;
using game::QuestData;
using game::TaskType;

// Hands out copies, so a change to the map does not reach a configuration that was returned
// earlier.
class Configs final : public game::IQuestConfigSource {
public:
    std::vector<QuestConfig> GetAllQuestConfigs() const override {
        std::vector<QuestConfig> all;
        // The map is walked in key order, so the list is sorted by configuration id, not by
        // insertion.
        for (const auto& [id, config] : configs) all.push_back(config);
        return all;
    }
    // An id that was not added throws std::out_of_range here instead of yielding an empty
    // configuration.
    QuestConfig GetQuestConfig(const std::string& id) const override { return configs.at(id); }
    std::map<std::string, QuestConfig> configs;
};

// Counted in milliseconds. 64 bits are needed: 20'000 days is 1'728'000'000'000, far past what 32
// bits hold.
constexpr std::int64_t Hour = 3'600'000, Day = 24 * Hour;
// A whole number of days, so adding 4 * Hour gives 04:00 and the tests can reason in hours of the
// day.
constexpr std::int64_t Midnight = 20'000 * Day;

// The description is built from the number of the task type, so two configurations of one type
// share it.
QuestConfig Config(std::string id, TaskType type, double goal, int questType = 0) {
    return QuestConfig{.ConfigId = std::move(id),
                       .QuestType = questType,
                       .Description = "QUEST_" + std::to_string(static_cast<int>(type)),
                       .TaskConfig = {type, goal}};
}

/// The quests of one start of the game, over a save in memory and the real timers.
struct QuestFixture : testing::Test {
    // The clock starts at 04:00, one hour before the 05:00 boundary that the login test crosses.
    QuestFixture()
        : wall(std::make_shared<engine::SimulatedWallClock>(Midnight + 4 * Hour)),
          world(wall, 1),
          time(world),
          provider(world),
          timers(provider, records, timerEvents),
          repository(save),
          factory(events, repository, timers, provider, time) {}

    // The seconds move only the wall clock; the frame step stays at 0.016. Frames(24, 3600.0)
    // therefore advances the wall by a day while the world is given 24 steps of 0.016. The timers
    // tick last, so they see the time that was just set.
    void Frames(int count, double seconds = 0.016) {
        for (int frame = 0; frame < count; ++frame) {
            wall->Advance(seconds);
            world.Frame(0.016, false);
            timers.Tick();
        }
    }
    /// Writes a group whose quests are listed with their configuration and saved progress.
    void SaveGroup(const std::string& id,
                   const std::vector<std::tuple<std::string, QuestConfig, double>>& quests) {
        game::QuestGroupData group{id, 7, {}};
        for (const auto& [questId, config, value] : quests) {
            // Quests that share a configuration id overwrite each other's entry here, so such
            // configurations have to be equal, as the two login quests' are.
            configs.configs[config.ConfigId] = config;
            repository.SaveQuest(QuestData{questId, config.ConfigId, false, "1"});
            // A value of 0 writes no task record, which makes the quest load as one without
            // progress. With a value, quest q1 gets the key q1_1, matching the task number "1"
            // saved just above.
            if (value != 0) repository.SaveTask(questId + "_1", {"1", value});
            // Tests index the loaded group's Quests in this order.
            group.QuestSaveIds.push_back(questId);
        }
        repository.SaveQuestGroup(group);
    }
    // The caller owns the group. As a local of a test body it is destroyed before the fixture
    // members it was built from.
    std::unique_ptr<game::QuestGroup> LoadGroup(const std::string& id) {
        auto group = std::make_unique<game::QuestGroup>(id, events, repository, configs, factory);
        group->Load();
        return group;
    }
    // A missing record reads as -1, which keeps it apart from a saved progress of 0.
    double Saved(const std::string& taskId) {
        return save.save.QuestSave.Tasks.TryGetValue(taskId).value_or(-1);
    }

    // Members are initialised in the order they are declared here, whatever the constructor's list
    // says. The clock must precede the world, the world the time and provider, the records and
    // events the timers, and everything the factory takes must precede the factory.
    std::shared_ptr<engine::SimulatedWallClock> wall;
    engine::World world;
    engine::Time time;
    core::TimeProvider provider;
    core::testing::MemoryTimerRepository records;
    core::TimerEvents timerEvents;
    core::TimerService timers;
    gametest::FakeCommandApplier save;
    game::QuestRepository repository;
    game::QuestCountersEvents events;
    Configs configs;
    game::TaskFactory factory;
};

TEST_F(QuestFixture, SpendingGemsFillsTheTaskUpToItsGoalAndCompletesTheQuestOnce) {
    // Starting at 90 of 100 leaves room for 10, so the 25 gems spent below overshoot the goal.
    SaveGroup("g", {{"q1", Config("spend", TaskType::SpendGems, 100), 90}});
    auto group = LoadGroup("g");
    ASSERT_EQ(group->Quests.size(), 1u);
    auto& task = *group->Quests[0]->Task;
    // Declared ahead of the subscription that captures it by reference, so that it is destroyed
    // after it.
    std::vector<game::TaskProgressChange> changes;
    auto listening = task.OnProgressChanged.Subscribe([&](const auto& change) { changes.push_back(change); });
    std::vector<std::string> completed;
    auto completions =
        events.OnQuestCompleted().Subscribe([&](const std::string& id) { completed.push_back(id); });

    // Another currency neither moves the count nor publishes a change.
    events.OnCurrencyUsed().Publish({"Coins", 40});
    EXPECT_TRUE(changes.empty());
    events.OnCurrencyUsed().Publish({"Gems", 25});
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(changes[0].TaskProgressBefore, (game::TaskProgress{false, 90, 100}));
    // 90 + 25 would be 115; the count is cut to the goal of 100 and turns completed in the same
    // change.
    EXPECT_EQ(changes[0].TaskProgressAfter, (game::TaskProgress{true, 100, 100}));
    EXPECT_EQ(Saved("q1_1"), 100);
    // Spending at the goal still publishes a change, completed on both sides, but the quest is not
    // announced as completed a second time.
    events.OnCurrencyUsed().Publish({"Gems", 5});
    ASSERT_EQ(changes.size(), 2u);
    EXPECT_TRUE(changes[1].TaskProgressBefore.IsCompleted && changes[1].TaskProgressAfter.IsCompleted);
    EXPECT_EQ(completed, std::vector<std::string>{"q1"});

    events.OnCurrencyUsed().Publish({"Gems", -30});  // a refund lowers the count
    // The excess was dropped, not remembered: 100 - 30 is 70, while an uncut count would stand at
    // 90 + 25 + 5 - 30 = 90.
    EXPECT_EQ(task.TaskData.Value, 70);

    group->QuestGroupDisposer.End();  // the group's end stops its tasks
    events.OnCurrencyUsed().Publish({"Gems", 10});
    // A task that was still listening would now hold 80.
    EXPECT_EQ(task.TaskData.Value, 70);
}

TEST_F(QuestFixture, EachCounterMovesOnlyItsOwnKindOfTask) {
    SaveGroup("g", {{"ad", Config("ad", TaskType::WatchAd, 5), 0},
                    {"up", Config("up", TaskType::UpgradeTalent, 5), 0},
                    {"daily", Config("daily", TaskType::DailyQuestComplete, 5), 0},
                    {"questAd", Config("questAd", TaskType::WatchQuestAd, 5), 0}});
    auto group = LoadGroup("g");
    // The events are published once, twice and three times, so a task that listens to the wrong
    // one ends with a telling value.
    events.OnAdWatched().Publish("video");
    events.OnUpgradeTalent().Publish("speed");
    events.OnUpgradeTalent().Publish("speed");
    events.OnDailyQuestCompleted().Publish("d1");
    events.OnDailyQuestCompleted().Publish("d2");
    events.OnDailyQuestCompleted().Publish("d3");
    std::vector<double> values;
    for (const auto& quest : group->Quests) values.push_back(quest->Task->TaskData.Value);
    // The last 0 belongs to WatchQuestAd, which an ordinary watched ad does not move.
    EXPECT_EQ(values, (std::vector<double>{1, 2, 3, 0}));
    EXPECT_EQ(Saved("ad_1"), 1);  // first progress saved under the quest id and task number
}

TEST_F(QuestFixture, ALoginCountsTheFirstDayAtOnceAndEachFiveOClockOnceHoweverOftenItReloads) {
    // Both quests use the configuration login and differ only in saved progress: one has no
    // record, the other stands at 3.
    SaveGroup("g", {{"new", Config("login", TaskType::Login, 7), 0},
                    {"old", Config("login", TaskType::Login, 7), 3}});
    auto group = LoadGroup("g");
    auto& fresh = *group->Quests[0];
    auto& veteran = *group->Quests[1];
    // Without a record the load itself counts the first login; the quest at 3 waits for the next
    // boundary.
    EXPECT_EQ(fresh.Task->TaskData.Value, 1);
    EXPECT_EQ(veteran.Task->TaskData.Value, 3);
    // No time passes between these reloads, so none of them may count the day again.
    fresh.Reload();
    veteran.Reload();
    veteran.Reload();
    EXPECT_EQ(veteran.Task->TaskData.Value, 3);

    // Five steps of 721 seconds make 3605, taking the clock from 04:00:00 to 05:00:05.
    Frames(5, 3600.0 / 5 + 1);  // past 05:00 UTC
    // Short frames after the boundary give a repeated count the chance to show.
    Frames(3);
    EXPECT_EQ(fresh.Task->TaskData.Value, 2);
    EXPECT_EQ(veteran.Task->TaskData.Value, 4);
    EXPECT_EQ(Saved("old_1"), 4);
    // The last of the 24 hourly steps is the one that crosses the next 05:00.
    Frames(24, 3600.0);  // the next day as well, once
    Frames(3);
    EXPECT_EQ(veteran.Task->TaskData.Value, 5);
}

TEST_F(QuestFixture, ATaskThatAReloadOrANewTaskReplacesCountsNoMore) {
    SaveGroup("g", {{"ad", Config("ad", TaskType::WatchAd, 5), 0}});
    auto group = LoadGroup("g");
    // If the tasks of the first load were still subscribed, one video would be written twice.
    group->Load();  // the first load's quests go
    const int before = save.applied;
    events.OnAdWatched().Publish("video");
    EXPECT_EQ(save.applied - before, 1) << "one task counts the video, once";
    EXPECT_EQ(Saved("ad_1"), 1);

    // This quest is built by hand, but on the group's disposer, so ending the group has to stop
    // its task too.
    Quest made(repository, configs.configs["ad"], events, group->QuestGroupDisposer);
    made.SubmitSave(QuestData{"made", "ad", false, "1"});
    made.SetTask(factory.Create("made", 1, made.QuestConfig, group->QuestGroupDisposer));
    made.SetTask(factory.Create("made", 1, made.QuestConfig, group->QuestGroupDisposer));
    events.OnAdWatched().Publish("video");
    EXPECT_EQ(made.Task->TaskData.Value, 1);
    EXPECT_EQ(Saved("made_1"), 1);

    group->QuestGroupDisposer.End();
    events.OnAdWatched().Publish("video");
    // Two of the three videos count: the one before the quest made by hand and the one it shared.
    // The third comes after the end.
    EXPECT_EQ(Saved("ad_1"), 2) << "the group's end still stops its tasks";
    EXPECT_EQ(made.Task->TaskData.Value, 1);
}

TEST_F(QuestFixture, RowsListUncollectedCompletedFirstThenByQuestTypeAndCollectedLast) {
    // Progress equal to the goal makes this quest, and done with 5 of 5, completed as loaded.
    SaveGroup("g", {{"collected", Config("c", TaskType::WatchAd, 1, 0), 1},
                    {"type1", Config("t1", TaskType::WatchAd, 5, 1), 0},
                    {"done", Config("d", TaskType::SpendGems, 5, 2), 5},
                    {"type0", Config("t0", TaskType::SpendGems, 5, 0), 0},
                    {"type0ad", Config("t0a", TaskType::WatchAd, 5, 0), 0}});
    auto group = LoadGroup("g");
    group->Quests[0]->SetCollected();
    std::vector<Quest*> rows;
    for (const auto& quest : group->Quests) rows.push_back(quest.get());
    // The sort is stable, so quests that the comparison holds equal would keep their order in the
    // group.
    std::stable_sort(rows.begin(), rows.end(), [](Quest* x, Quest* y) { return game::Comparison()(*x, *y); });
    std::vector<std::string> order;
    for (auto* quest : rows) order.push_back(quest->QuestData.Id);
    // Completed and uncollected outranks the type, so done leads with the highest type, 2.
    // Although type0ad is listed after type0 in the group, it comes out ahead, so the comparison
    // itself separates the two. Collected goes last in spite of its type 0.
    EXPECT_EQ(order, (std::vector<std::string>{"done", "type0ad", "type0", "type1", "collected"}));
    EXPECT_TRUE(save.save.QuestSave.Quests.At("collected").IsCollected);
}

/// Records the clears it passes on.
class RecordingRepository final : public game::IQuestRepository {
public:
    // Held by reference, so the inner repository must outlive this one.
    explicit RecordingRepository(game::IQuestRepository& inner) : _inner(inner) {}
    std::optional<game::QuestGroupData> LoadQuestGroupSave(const std::string& id) const override {
        return _inner.LoadQuestGroupSave(id);
    }
    void SaveQuestGroup(const game::QuestGroupData& data) override { _inner.SaveQuestGroup(data); }
    void ClearQuestGroupSave(const std::string& id) override {
        // Noted before it is passed on, so a clear of something absent would be listed as well.
        calls.push_back("group " + id);
        _inner.ClearQuestGroupSave(id);
    }
    std::optional<QuestData> LoadQuestSave(const std::string& id) const override {
        return _inner.LoadQuestSave(id);
    }
    void SaveQuest(const QuestData& data) override { _inner.SaveQuest(data); }
    void ClearQuestSave(const std::string& id) override {
        calls.push_back("quest " + id);
        _inner.ClearQuestSave(id);
    }
    std::optional<game::TaskData> LoadTaskSave(const std::string& id) const override {
        return _inner.LoadTaskSave(id);
    }
    void SaveTask(const std::string& id, const game::TaskData& data) override { _inner.SaveTask(id, data); }
    void ClearTaskSave(const std::string& id) override {
        calls.push_back("task " + id);
        _inner.ClearTaskSave(id);
    }
    std::vector<std::string> calls;

private:
    game::IQuestRepository& _inner;
};

TEST_F(QuestFixture, CleaningAGroupRemovesEachQuestsTaskAndRecordThenTheGroup) {
    repository.SaveQuest(QuestData{"a", "x", false, "1"});
    // Quest b stands at task 2, so the cleaner has to take the number from the quest's own record
    // to arrive at b_2.
    repository.SaveQuest(QuestData{"b", "x", true, "2"});
    repository.SaveTask("a_1", {"1", 3});
    repository.SaveTask("b_2", {"2", 4});
    repository.SaveQuestGroup({"g", 5, {"a", "b"}});
    RecordingRepository recording(repository);
    // Read after the five writes of the setup, so the difference counts the clean alone.
    const int before = save.applied;
    game::QuestGroupCleaner::CleanQuestGroup("g", recording);
    // A quest's record names its task and the group's record names its quests, so each is removed
    // after what it leads to.
    EXPECT_EQ(recording.calls,
              (std::vector<std::string>{"task a_1", "quest a", "task b_2", "quest b", "group g"}));
    EXPECT_EQ(save.applied - before, 5);
    const auto& saved = save.save.QuestSave;
    EXPECT_FALSE(saved.Tasks.ContainsKey("a_1") || saved.Tasks.ContainsKey("b_2") ||
                 saved.Quests.ContainsKey("a") || saved.Quests.ContainsKey("b") ||
                 saved.QuestGroups.ContainsKey("g"));
    game::QuestGroupCleaner::CleanQuestGroup("g", recording);  // nothing left: nothing happens
    EXPECT_EQ(recording.calls.size(), 5u);
}

TEST_F(QuestFixture, BadDataFailsLoudly) {
    QuestConfig odd = Config("odd", TaskType::WatchAd, 1);
    // The factory has no task for this value and must throw instead of returning an empty one.
    odd.TaskConfig.TaskType = static_cast<TaskType>(6);
    engine::Lifetime owner;
    EXPECT_THROW((void)factory.Create("q", 1, odd, owner), std::out_of_range);

    configs.configs["ad"] = Config("ad", TaskType::WatchAd, 1);
    // The saved task number is text; "one" cannot be read as a number, so the quest's construction
    // fails.
    EXPECT_THROW(
        Quest(events, factory, repository, configs.configs["ad"], QuestData{"q", "ad", false, "one"}, owner),
        std::invalid_argument);

    repository.SaveQuest(QuestData{"kept", "ad", false, "1"});
    // The group lists an id that has no quest record. The load logs it, skips it and still yields
    // the quest after it.
    repository.SaveQuestGroup({"g", 1, {"missing", "kept"}});
    core::testing::LogCapture log;
    auto group = LoadGroup("g");
    ASSERT_EQ(group->Quests.size(), 1u);
    EXPECT_EQ(group->Quests[0]->QuestData.Id, "kept");
    EXPECT_EQ(log.Errors("missing"), 1);
}

}  // namespace
