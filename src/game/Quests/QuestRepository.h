/*
 * Pairs a storage interface for quest groups, quests and task progress with the commands that
 * change them. Each command carries its own copy of the id or record it needs, and its `Execute`
 * sets or removes a single entry in one of the three tables under `QuestSave`. `QuestRepository`
 * builds these commands and passes them to the applier, from which it also reads. The tables are
 * cleared independently, so a caller that removes a whole group has to walk through its quests and
 * tasks itself.
 */
#pragma once

// The saved quests, tasks and groups, with their commands.

#include "game/Quests/QuestData.h"
#include "game/SaveGame/SaveCommands.h"

#include <boost/describe/class.hpp>

#include <optional>
#include <string>

namespace game {

// Holds the record by value, so later changes to the caller's group do not alter what is written.
class QuestGroupWriteCommand final : public BatchCommand {
public:
    explicit QuestGroupWriteCommand(QuestGroupData groupData) : GroupData(std::move(groupData)) {}
    void Execute() override;
    QuestGroupData GroupData;
};

class QuestGroupDeleteCommand final : public BatchCommand {
public:
    explicit QuestGroupDeleteCommand(std::string id) : Id(std::move(id)) {}
    void Execute() override { Save().QuestSave.QuestGroups.Remove(Id); }
    std::string Id;
};

class QuestWriteCommand final : public BatchCommand {
public:
    // The type is spelled `game::QuestData` because the member of the same name hides it inside
    // this class.
    explicit QuestWriteCommand(game::QuestData questData) : QuestData(std::move(questData)) {}
    void Execute() override;
    game::QuestData QuestData;
};

class QuestDeleteCommand final : public BatchCommand {
public:
    explicit QuestDeleteCommand(std::string id) : Id(std::move(id)) {}
    void Execute() override { Save().QuestSave.Quests.Remove(Id); }
    std::string Id;
};

// `Id` is the full task id, for example "q1_3" for task 3 of quest "q1", so equal task numbers in
// different quests do not collide.
class TaskWriteCommand final : public BatchCommand {
public:
    TaskWriteCommand(std::string id, double value) : Id(std::move(id)), Value(value) {}
    void Execute() override { Save().QuestSave.Tasks.Set(Id, Value); }
    std::string Id;
    double Value;
};

class TaskDeleteCommand final : public BatchCommand {
public:
    explicit TaskDeleteCommand(std::string id) : Id(std::move(id)) {}
    void Execute() override { Save().QuestSave.Tasks.Remove(Id); }
    std::string Id;
};

/// The saved quest groups, quests and task progress. Every write or delete is one batch command
/// that reaches the file with the next write request.
class IQuestRepository {
public:
    virtual ~IQuestRepository() = default;
    // An empty result means that no entry has this id.
    virtual std::optional<QuestGroupData> LoadQuestGroupSave(const std::string& id) const = 0;
    virtual void SaveQuestGroup(const QuestGroupData& groupData) = 0;
    // Removes the group's entry alone. Its quests are listed there, so read the list before
    // clearing it.
    virtual void ClearQuestGroupSave(const std::string& id) = 0;
    virtual std::optional<QuestData> LoadQuestSave(const std::string& id) const = 0;
    virtual void SaveQuest(const QuestData& questData) = 0;
    // Leaves the quest's task progress in place. The quest record holds the task number needed to
    // find that progress, so clear the task first.
    virtual void ClearQuestSave(const std::string& id) = 0;
    /// `id` is a full task id: the quest's save id, "_", the task number.
    virtual std::optional<TaskData> LoadTaskSave(const std::string& id) const = 0;
    // `id` decides where the value is stored, not the id inside `taskData`.
    virtual void SaveTask(const std::string& id, const TaskData& taskData) = 0;
    virtual void ClearTaskSave(const std::string& id) = 0;
};

class QuestRepository final : public IQuestRepository {
public:
    explicit QuestRepository(ICommandApplier& save) : _save(save) {}

    std::optional<QuestGroupData> LoadQuestGroupSave(const std::string& id) const override;
    void SaveQuestGroup(const QuestGroupData& groupData) override;
    void ClearQuestGroupSave(const std::string& id) override;
    std::optional<QuestData> LoadQuestSave(const std::string& id) const override;
    void SaveQuest(const QuestData& questData) override;
    void ClearQuestSave(const std::string& id) override;
    std::optional<TaskData> LoadTaskSave(const std::string& id) const override;
    void SaveTask(const std::string& id, const TaskData& taskData) override;
    void ClearTaskSave(const std::string& id) override;

private:
    // Held by reference, so the applier must outlive the repository.
    ICommandApplier& _save;

    BOOST_DESCRIBE_CLASS(QuestRepository, (IQuestRepository), (), (), ())
};

}  // namespace game
