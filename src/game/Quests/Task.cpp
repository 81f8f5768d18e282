/*
 * Turns game events into saved progress towards a quest's goal. The factory picks the task kind;
 * the event-driven kinds subscribe in their constructors, the login kind at its first load, and
 * their callbacks meet in StandardIncrementSubscription, which clamps, publishes and saves.
 * LoadTaskSave belongs right after creation, before events arrive, because an increment writes the
 * value held at that moment under the same key. The callbacks capture a bare pointer to the task,
 * so they are registered through Subscriptions, whose lifetime ends with the task.
 */
#include "game/Quests/Task.h"

#include "core/Timers/RecurringDailyPersistentTimerWrapper.h"
#include "engine/base/Lifetime.h"
#include "game/Quests/QuestCountersEvents.h"
#include "game/Quests/QuestRepository.h"

#include <stdexcept>

namespace game {

// TaskData is built from the TaskId member, which works because the class declares TaskId first;
// members initialise in declaration order.
Task::Task(IQuestRepository& repository, game::TaskConfig config, std::string questId, int taskId)
    : QuestRepository(repository),
      TaskConfig(config),
      QuestId(std::move(questId)),
      TaskId(std::to_string(taskId)),
      TaskIntId(taskId),
      TaskData{TaskId, 0} {}

Task::~Task() = default;

TaskProgress Task::GetTaskProgress() const {
    // Reaching the goal exactly counts as done, and a goal of 0 is met at once.
    return {TaskConfig.TaskGoal <= TaskData.Value, TaskData.Value, TaskConfig.TaskGoal};
}

const TaskData& Task::LoadTaskSave() {
    // Without a saved record the current data stays, which for a new task is a value of 0.
    if (auto saved = QuestRepository.LoadTaskSave(GetFullTaskId())) TaskData = *saved;
    // The hook runs whether or not a record was found, and before the return, so the caller sees a
    // value that a login task has just raised.
    AfterTaskDataLoaded();
    return TaskData;
}

void Task::SaveTaskProgress() { QuestRepository.SaveTask(GetFullTaskId(), TaskData); }

void Task::StandardIncrementSubscription(double increment) {
    const TaskProgress before = GetTaskProgress();
    TaskData.Value += increment;
    // With a goal of 5, a value of 4 and an increment of 3, the sum 7 is cut back to 5. Further
    // increments still publish, with equal before and after values, and save again.
    if (TaskData.Value > TaskConfig.TaskGoal) TaskData.Value = TaskConfig.TaskGoal;
    OnProgressChanged.Publish({before, GetTaskProgress()});
    SaveTaskProgress();
}

engine::Lifetime& Task::Subscriptions(engine::Lifetime& disposer) {
    // One link to the group is enough however many subscriptions a kind makes; a disposer passed
    // on a later call is not used.
    if (!_linkedToDisposer) {
        _linkedToDisposer = true;
        // The token dies with the task, so a group that outlives it neither touches it nor keeps
        // the link for long.
        std::weak_ptr<bool> alive = _subscriptions.Token();
        disposer.Add(engine::Disposable(
            [this, alive] {
                if (engine::IsAlive(alive)) _subscriptions.End();
            },
            [alive] { return !engine::IsAlive(alive); }));
    }
    return _subscriptions;
}

WatchAdTask::WatchAdTask(IQuestRepository& repository, game::TaskConfig config, std::string questId,
                         int taskId, IQuestCountersEvents& events, engine::Lifetime& disposer)
    : Task(repository, config, std::move(questId), taskId) {
    events.OnAdWatched().Subscribe(Subscriptions(disposer),
                                   [this](const std::string&) { StandardIncrementSubscription(1); });
}

DailyQuestCompleteTask::DailyQuestCompleteTask(IQuestRepository& repository, game::TaskConfig config,
                                               std::string questId, int taskId, IQuestCountersEvents& events,
                                               engine::Lifetime& disposer)
    : Task(repository, config, std::move(questId), taskId) {
    events.OnDailyQuestCompleted().Subscribe(
        Subscriptions(disposer), [this](const std::string&) { StandardIncrementSubscription(1); });
}

UpgradeTalentTask::UpgradeTalentTask(IQuestRepository& repository, game::TaskConfig config,
                                     std::string questId, int taskId, IQuestCountersEvents& events,
                                     engine::Lifetime& disposer)
    : Task(repository, config, std::move(questId), taskId) {
    events.OnUpgradeTalent().Subscribe(Subscriptions(disposer),
                                       [this](const std::string&) { StandardIncrementSubscription(1); });
}

SpendGemsTask::SpendGemsTask(IQuestRepository& repository, game::TaskConfig config, std::string questId,
                             int taskId, IQuestCountersEvents& events, engine::Lifetime& disposer)
    : Task(repository, config, std::move(questId), taskId) {
    events.OnCurrencyUsed().Subscribe(Subscriptions(disposer),
                                      [this](const std::pair<std::string, double>& used) {
                                          // The pair holds the currency's name and the amount, so
                                          // spending 30 gems adds 30 at once, while other
                                          // currencies leave the progress alone.
                                          if (used.first == "Gems")
                                              StandardIncrementSubscription(used.second);
                                      });
}

// The day stream is stored here and subscribed to after the first load. The disposer is kept by
// reference, so it has to be alive when that load happens.
LoginTask::LoginTask(IQuestRepository& repository, game::TaskConfig config, std::string questId, int taskId,
                     engine::Observable<engine::Unit> days, engine::Lifetime& disposer)
    : Task(repository, config, std::move(questId), taskId), _days(std::move(days)), _disposer(disposer) {}

void LoginTask::AfterTaskDataLoaded() {
    // A value of 0 means that no day has been counted yet. A task restored with 3 days skips this
    // and waits for the timer.
    if (TaskData.Value == 0) StandardIncrementSubscription(1);
    if (_countingDays) return;
    _countingDays = true;
    _days.Subscribe(Subscriptions(_disposer), [this](engine::Unit) { StandardIncrementSubscription(1); });
}

TaskFactory::TaskFactory(IQuestCountersEvents& events, IQuestRepository& repository,
                         core::ITimerService& timers, core::ITimeProvider& timeProvider, engine::Time& time)
    : _events(events), _repository(repository), _timers(timers), _timeProvider(timeProvider), _time(time) {}

// Defined here, where the timer wrapper's type is complete; the header merely declares it, and
// unique_ptr needs the full type to delete it.
TaskFactory::~TaskFactory() = default;

engine::Observable<engine::Unit> TaskFactory::DailyLogins() {
    // Later login tasks find the timer already made and share its subject, so a day's end is
    // published once for them together.
    if (!_daily) {
        _daily = std::make_unique<core::RecurringDailyPersistentTimerWrapper>(
            LoginTask::TimerId, _timers, _dailyLifetime, nullptr, [this] { _onDay.Publish(); },
            core::RecurringDailyPersistentTimerWrapper::STANDARD_EVENT_OFFSET, _timeProvider, _time);
        _daily->Execute();
    }
    return _onDay.AsObservable();
}

std::unique_ptr<Task> TaskFactory::Create(const std::string& questId, int taskId,
                                          const QuestConfig& questConfig, engine::Lifetime& disposer) {
    const auto& config = questConfig.TaskConfig;
    switch (config.TaskType) {
        case TaskType::WatchQuestAd:
            // This kind gets neither events nor disposer, as it subscribes to nothing; its
            // progress has to be moved from outside.
            return std::make_unique<WatchQuestAdTask>(_repository, config, questId, taskId);
        case TaskType::WatchAd:
            return std::make_unique<WatchAdTask>(_repository, config, questId, taskId, _events, disposer);
        case TaskType::Login:
            return std::make_unique<LoginTask>(_repository, config, questId, taskId, DailyLogins(), disposer);
        case TaskType::DailyQuestComplete:
            return std::make_unique<DailyQuestCompleteTask>(_repository, config, questId, taskId, _events,
                                                            disposer);
        case TaskType::UpgradeTalent:
            return std::make_unique<UpgradeTalentTask>(_repository, config, questId, taskId, _events,
                                                       disposer);
        case TaskType::SpendGems:
            return std::make_unique<SpendGemsTask>(_repository, config, questId, taskId, _events, disposer);
    }
    // The switch has no default, so a number cast from configuration that matches no case ends up
    // here.
    throw std::out_of_range("unknown task type " + std::to_string(static_cast<int>(config.TaskType)));
}

}  // namespace game
