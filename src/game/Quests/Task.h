#pragma once

// Quest tasks by kind: their progress, goal and saved state.

#include "engine/base/Lifetime.h"
#include "engine/rx/Subject.h"
#include "game/Quests/QuestData.h"

#include <memory>
#include <string>

namespace engine {
class Time;
}

namespace core {
class ITimerService;
class ITimeProvider;
class RecurringDailyPersistentTimerWrapper;
}  // namespace core

namespace game {

class IQuestCountersEvents;
class IQuestRepository;

/// The one task of a quest: progress from 0 up to the goal, saved under the quest's id and the
/// task number. Progress only changes through `StandardIncrementSubscription` or a reload.
class Task {
public:
    Task(IQuestRepository& repository, game::TaskConfig config, std::string questId, int taskId);
    virtual ~Task();
    Task(const Task&) = delete;
    Task& operator=(const Task&) = delete;

    static std::string GetFullTaskId(const std::string& questId, const std::string& taskId) {
        return questId + "_" + taskId;
    }
    std::string GetFullTaskId() const { return GetFullTaskId(QuestId, TaskId); }
    TaskProgress GetTaskProgress() const;
    /// Replaces the data with the saved record when there is one.
    const game::TaskData& LoadTaskSave();
    void SaveTaskProgress();
    const game::TaskData& GetTaskSave() const { return TaskData; }

    IQuestRepository& QuestRepository;
    game::TaskConfig TaskConfig;
    std::string QuestId;
    std::string TaskId;
    int TaskIntId;
    game::TaskData TaskData;
    engine::Subject<TaskProgressChange> OnProgressChanged;

protected:
    virtual void AfterTaskDataLoaded() {}
    /// Adds to the progress, at most up to the goal, reports the change and saves.
    void StandardIncrementSubscription(double increment);
    /// Where a kind keeps its subscriptions. They end with `disposer`, the group's collection, so
    /// the group's end stops every task; and they end with the task, so a task that a reload or a
    /// new task replaces never counts again.
    engine::Lifetime& Subscriptions(engine::Lifetime& disposer);

private:
    engine::Lifetime _subscriptions;
    bool _linkedToDisposer = false;
};

/// Progress that only the quest's own ad button moves.
class WatchQuestAdTask final : public Task {
public:
    using Task::Task;
};

class WatchAdTask final : public Task {
public:
    WatchAdTask(IQuestRepository& repository, game::TaskConfig config, std::string questId, int taskId,
                IQuestCountersEvents& events, engine::Lifetime& disposer);
};

class DailyQuestCompleteTask final : public Task {
public:
    DailyQuestCompleteTask(IQuestRepository& repository, game::TaskConfig config, std::string questId,
                           int taskId, IQuestCountersEvents& events, engine::Lifetime& disposer);
};

class UpgradeTalentTask final : public Task {
public:
    UpgradeTalentTask(IQuestRepository& repository, game::TaskConfig config, std::string questId, int taskId,
                      IQuestCountersEvents& events, engine::Lifetime& disposer);
};

/// Counts the amounts of "Gems" spent.
class SpendGemsTask final : public Task {
public:
    SpendGemsTask(IQuestRepository& repository, game::TaskConfig config, std::string questId, int taskId,
                  IQuestCountersEvents& events, engine::Lifetime& disposer);
};

/// Counts days played: the day of the first load at once, then one more at every end of the
/// daily timer "LoginTaskTimer" (05:00 UTC), which every login task shares. Reloading the data
/// does not subscribe a second time, so a day counts once however often the quest is reloaded.
class LoginTask final : public Task {
public:
    static constexpr const char* TimerId = "LoginTaskTimer";

    LoginTask(IQuestRepository& repository, game::TaskConfig config, std::string questId, int taskId,
              engine::Observable<engine::Unit> days, engine::Lifetime& disposer);

protected:
    void AfterTaskDataLoaded() override;

private:
    engine::Observable<engine::Unit> _days;
    engine::Lifetime& _disposer;
    bool _countingDays = false;
};

/// Makes the task kind a quest's configuration names.
class TaskFactory {
public:
    TaskFactory(IQuestCountersEvents& events, IQuestRepository& repository, core::ITimerService& timers,
                core::ITimeProvider& timeProvider, engine::Time& time);
    ~TaskFactory();
    TaskFactory(const TaskFactory&) = delete;
    TaskFactory& operator=(const TaskFactory&) = delete;

    /// Throws `std::out_of_range` for a task type outside the known kinds.
    std::unique_ptr<Task> Create(const std::string& questId, int taskId, const QuestConfig& questConfig,
                                 engine::Lifetime& disposer);

    /// Fires at each end of "LoginTaskTimer"; the timer starts with the first login task.
    engine::Observable<engine::Unit> DailyLogins();

private:
    IQuestCountersEvents& _events;
    IQuestRepository& _repository;
    core::ITimerService& _timers;
    core::ITimeProvider& _timeProvider;
    engine::Time& _time;
    engine::Subject<> _onDay;
    std::unique_ptr<core::RecurringDailyPersistentTimerWrapper> _daily;
    engine::Lifetime _dailyLifetime;  // ends before the timer wrapper goes
};

}  // namespace game
