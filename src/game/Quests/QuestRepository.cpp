/*
 * Translates between the quest records and the entries of the save. Loads read the save directly
 * and return copies, while each change is wrapped in a command and handed to the applier. Entries
 * are keyed by id and do not hold it, so a load puts the id back from its argument.
 */
#include "game/Quests/QuestRepository.h"

namespace game {

void QuestGroupWriteCommand::Execute() {
    Save().QuestSave.QuestGroups.Set(GroupData.Id,
                                     QuestGroupSave{GroupData.CreationTimestamp, GroupData.QuestSaveIds});
}

void QuestWriteCommand::Execute() {
    Save().QuestSave.Quests.Set(
        QuestData.Id, QuestItemSave{QuestData.QuestConfigId, QuestData.IsCollected, QuestData.TaskSaveId});
}

std::optional<QuestGroupData> QuestRepository::LoadQuestGroupSave(const std::string& id) const {
    auto saved = _save.Save().QuestSave.QuestGroups.TryGetValue(id);
    if (!saved) return std::nullopt;
    // An entry saved without a list loads as a group with no quests, which differs from the empty
    // result for an unknown group.
    return QuestGroupData{id, saved->CreationTimestamp,
                          saved->QuestSaveIds.value_or(std::vector<std::string>{})};
}

void QuestRepository::SaveQuestGroup(const QuestGroupData& groupData) {
    _save.Apply(QuestGroupWriteCommand(groupData));
}

void QuestRepository::ClearQuestGroupSave(const std::string& id) { _save.Apply(QuestGroupDeleteCommand(id)); }

std::optional<QuestData> QuestRepository::LoadQuestSave(const std::string& id) const {
    auto saved = _save.Save().QuestSave.Quests.TryGetValue(id);
    if (!saved) return std::nullopt;
    // Absent text fields get a default, so an incomplete entry still loads.
    return QuestData{id, saved->QuestConfigId.value_or(""), saved->IsCollected,
                     saved->TaskSaveId.value_or("")};
}

void QuestRepository::SaveQuest(const QuestData& questData) { _save.Apply(QuestWriteCommand(questData)); }

void QuestRepository::ClearQuestSave(const std::string& id) { _save.Apply(QuestDeleteCommand(id)); }

std::optional<TaskData> QuestRepository::LoadTaskSave(const std::string& id) const {
    auto saved = _save.Save().QuestSave.Tasks.TryGetValue(id);
    if (!saved) return std::nullopt;
    return TaskData{id, *saved};
}

void QuestRepository::SaveTask(const std::string& id, const TaskData& taskData) {
    // The key is `id`, and `taskData.Id` is not consulted; the entry is the bare progress value.
    _save.Apply(TaskWriteCommand(id, taskData.Value));
}

void QuestRepository::ClearTaskSave(const std::string& id) { _save.Apply(TaskDeleteCommand(id)); }

}  // namespace game
