#pragma once

// Quests and quest groups.

#include "engine/base/Lifetime.h"
#include "game/Quests/QuestData.h"
#include "game/Quests/Task.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace game {

class IQuestCountersEvents;
class IQuestRepository;

/// Where quest configurations come from.
class IQuestConfigSource {
public:
    virtual ~IQuestConfigSource() = default;
    virtual std::vector<QuestConfig> GetAllQuestConfigs() const = 0;
    virtual QuestConfig GetQuestConfig(const std::string& questId) const = 0;
};

class QuestGroup;

/// Makes a new group of quests.
class IQuestGroupGenerator {
public:
    virtual ~IQuestGroupGenerator() = default;
    virtual std::unique_ptr<QuestGroup> GenerateQuestGroup(const std::string& id, std::int64_t timestamp,
                                                           engine::Lifetime& disposer) = 0;
};

/// A quest: its configuration, its saved data and its one task. It reports the quest's save id on
/// `OnQuestCompleted` at the increment that first brings the task to its goal.
class Quest {
public:
    /// From saved data: makes the task, loads its progress and listens to it. Throws
    /// `std::invalid_argument` when the data's task id is not a decimal number.
    Quest(IQuestCountersEvents& events, TaskFactory& taskFactory, IQuestRepository& repository,
          game::QuestConfig config, game::QuestData questData, engine::Lifetime& disposer);
    /// Without data: `SubmitSave` and `SetTask` follow.
    Quest(IQuestRepository& repository, game::QuestConfig config, IQuestCountersEvents& events,
          engine::Lifetime& disposer);

    void SubmitSave(game::QuestData questData);
    void SetTask(std::unique_ptr<game::Task> task);
    void SetCollected();
    /// Reads the quest and its task again from the save.
    void Reload();

    game::QuestConfig QuestConfig;
    game::QuestData QuestData;
    std::unique_ptr<game::Task> Task;

private:
    void ReportProgress(const TaskProgressChange& change);
    void ListenToTask();

    IQuestCountersEvents& _events;
    IQuestRepository& _repository;
    engine::Lifetime& _disposer;
};

/// Orders quest rows: uncollected before collected, then completed before not, then by quest
/// type and task type.
struct Comparison {
    int Compare(const Quest& x, const Quest& y) const;
    bool operator()(const Quest& x, const Quest& y) const { return Compare(x, y) < 0; }
};

/// A group of quests sharing one collection of subscriptions: disposing it stops every task.
class QuestGroup {
public:
    QuestGroup(std::string groupId, IQuestCountersEvents& events, IQuestRepository& repository,
               IQuestConfigSource& configs, TaskFactory& taskFactory);

    /// Loads the group record and each listed quest in order. A listed quest without a record is
    /// skipped with an error line. Without a group record the group is left empty.
    void Load();
    void SubmitSave(QuestGroupData groupData);
    void SetQuests(std::vector<std::unique_ptr<Quest>> quests) { Quests = std::move(quests); }
    void ClearAll();

    const std::string& Id() const { return _groupId; }

    QuestGroupData GroupData;
    std::vector<std::unique_ptr<Quest>> Quests;
    /// Declared after the quests so that it ends their subscriptions before they go.
    engine::Lifetime QuestGroupDisposer;

private:
    std::string _groupId;
    IQuestCountersEvents& _events;
    IQuestRepository& _repository;
    IQuestConfigSource& _configs;
    TaskFactory& _taskFactory;
};

struct QuestGroupCleaner {
    /// Removes each quest's task and quest record, then the group record. Without a group record
    /// nothing happens.
    static void CleanQuestGroup(const std::string& id, IQuestRepository& repository);
};

}  // namespace game
