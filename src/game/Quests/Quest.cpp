/*
 * Builds quests from their save records, watches their tasks and writes changes back through the
 * repository. The first `Quest` constructor creates the task and loads its progress, while the
 * second leaves the quest without a task until `SetTask`. From then on progress changes run
 * through `ReportProgress`, which publishes the completion. A group loads its quests from the ids
 * in its own record and lends them one lifetime, `QuestGroupDisposer`, which their subscriptions
 * are tied to.
 */
#include "game/Quests/Quest.h"

#include "engine/base/Log.h"
#include "game/Quests/QuestCountersEvents.h"
#include "game/Quests/QuestRepository.h"

#include <charconv>
#include <stdexcept>

namespace game {

namespace {
int ParseTaskNumber(const std::string& text) {
    int value = 0;
    const auto* end = text.data() + text.size();
    auto [last, error] = std::from_chars(text.data(), end, value);
    // The whole text must be used up: "12" gives 12, while "12a" stops at the "a" and throws, as
    // does a number too large for an int.
    if (text.empty() || error != std::errc() || last != end)
        throw std::invalid_argument("a quest's task id is not a number: \"" + text + "\"");
    return value;
}
}  // namespace

Quest::Quest(IQuestCountersEvents& events, TaskFactory& taskFactory, IQuestRepository& repository,
             game::QuestConfig config, game::QuestData questData, engine::Lifetime& disposer)
    : QuestConfig(std::move(config)),
      QuestData(std::move(questData)),
      _events(events),
      _repository(repository),
      _disposer(disposer) {
    // Reads the members, since `config` and `questData` have already been moved from. Listening
    // starts after the load, so this quest does not report what the load itself changes.
    Task = taskFactory.Create(QuestData.Id, ParseTaskNumber(QuestData.TaskSaveId), QuestConfig, disposer);
    Task->LoadTaskSave();
    ListenToTask();
}

Quest::Quest(IQuestRepository& repository, game::QuestConfig config, IQuestCountersEvents& events,
             engine::Lifetime& disposer)
    : QuestConfig(std::move(config)), _events(events), _repository(repository), _disposer(disposer) {}

void Quest::ListenToTask() {
    Task->OnProgressChanged.Subscribe(_disposer,
                                      [this](const TaskProgressChange& change) { ReportProgress(change); });
}

void Quest::ReportProgress(const TaskProgressChange& change) {
    // Publishes on the step from not completed to completed, so further progress on a finished
    // task is not announced again.
    if (!change.TaskProgressBefore.IsCompleted && change.TaskProgressAfter.IsCompleted)
        _events.OnQuestCompleted().Publish(QuestData.Id);
}

void Quest::SubmitSave(game::QuestData questData) {
    QuestData = std::move(questData);
    _repository.SaveQuest(QuestData);
}

void Quest::SetTask(std::unique_ptr<game::Task> task) {
    Task = std::move(task);
    Task->SaveTaskProgress();
    ListenToTask();
}

void Quest::SetCollected() {
    QuestData.IsCollected = true;
    _repository.SaveQuest(QuestData);
}

void Quest::Reload() {
    // Without a saved record the data in memory stays as it is.
    if (auto saved = _repository.LoadQuestSave(QuestData.Id)) QuestData = std::move(*saved);
    if (Task) Task->LoadTaskSave();
}

// A negative result puts `x` first. Tasks are read only when both quests are uncollected, so such
// quests must have their task set. Two collected or two completed quests compare equal whatever
// their types; among unfinished ones, quest type 0 against 2 gives -1.
int Comparison::Compare(const Quest& x, const Quest& y) const {
    const bool xCollected = x.QuestData.IsCollected, yCollected = y.QuestData.IsCollected;
    if (xCollected != yCollected) return xCollected ? 1 : -1;
    if (xCollected) return 0;
    const bool xDone = x.Task->GetTaskProgress().IsCompleted, yDone = y.Task->GetTaskProgress().IsCompleted;
    if (xDone != yDone) return xDone ? -1 : 1;
    if (xDone) return 0;
    if (x.QuestConfig.QuestType != y.QuestConfig.QuestType)
        return x.QuestConfig.QuestType < y.QuestConfig.QuestType ? -1 : 1;
    const auto xType = static_cast<int>(x.QuestConfig.TaskConfig.TaskType);
    const auto yType = static_cast<int>(y.QuestConfig.TaskConfig.TaskType);
    return xType == yType ? 0 : (xType < yType ? -1 : 1);
}

QuestGroup::QuestGroup(std::string groupId, IQuestCountersEvents& events, IQuestRepository& repository,
                       IQuestConfigSource& configs, TaskFactory& taskFactory)
    : _groupId(std::move(groupId)),
      _events(events),
      _repository(repository),
      _configs(configs),
      _taskFactory(taskFactory) {}

void QuestGroup::Load() {
    Quests.clear();
    auto saved = _repository.LoadQuestGroupSave(_groupId);
    if (!saved) {
        engine::log::Error("Quest group {} has no saved record", _groupId);
        GroupData = QuestGroupData{_groupId, 0, {}};
        return;
    }
    GroupData = std::move(*saved);
    for (const auto& id : GroupData.QuestSaveIds) {
        auto questData = _repository.LoadQuestSave(id);
        if (!questData) {
            engine::log::Error("Quest {} of group {} has no saved record; it is left out", id, _groupId);
            // The skipped id stays in `GroupData.QuestSaveIds`, so `Quests` can be shorter than
            // that list.
            continue;
        }
        auto config = _configs.GetQuestConfig(questData->QuestConfigId);
        Quests.push_back(std::make_unique<Quest>(_events, _taskFactory, _repository, std::move(config),
                                                 std::move(*questData), QuestGroupDisposer));
    }
}

void QuestGroup::SubmitSave(QuestGroupData groupData) {
    GroupData = std::move(groupData);
    _repository.SaveQuestGroup(GroupData);
}

// Clears the saved records; `GroupData` and `Quests` in memory keep their contents.
void QuestGroup::ClearAll() { QuestGroupCleaner::CleanQuestGroup(_groupId, _repository); }

void QuestGroupCleaner::CleanQuestGroup(const std::string& id, IQuestRepository& repository) {
    auto group = repository.LoadQuestGroupSave(id);
    if (!group) return;
    for (const auto& questId : group->QuestSaveIds) {
        // The task's key is built from the quest record, so that record is read and the task
        // cleared before the quest record goes.
        if (auto quest = repository.LoadQuestSave(questId))
            repository.ClearTaskSave(Task::GetFullTaskId(questId, quest->TaskSaveId));
        repository.ClearQuestSave(questId);
    }
    repository.ClearQuestGroupSave(id);
}

}  // namespace game
