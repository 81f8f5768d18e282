#pragma once

// The quests' records: tasks, quests, groups and progress.

#include "game/Rewards/RewardData.h"

#include <cstdint>
#include <string>
#include <vector>

namespace game {

/// What a task counts. The values are stored in designer data.
enum class TaskType : std::int32_t {
    WatchQuestAd = 0,
    WatchAd = 1,
    Login = 2,
    DailyQuestComplete = 3,
    UpgradeTalent = 4,
    SpendGems = 5,
};

struct TaskConfig {
    game::TaskType TaskType = TaskType::WatchQuestAd;
    double TaskGoal = 0;
};

/// One quest as the designer describes it. `QuestType` picks the row's badge: 0 none, 1 premium,
/// 2 premium-plus.
struct QuestConfig {
    std::string ConfigId;
    std::int32_t QuestType = 0;
    game::RewardData RewardData;  // paid when the quest is collected
    std::int32_t TimeType = 0;
    std::string Description;  // a key of the "Main" table; "{0}" stands for the goal
    game::TaskConfig TaskConfig;
};

struct QuestData {
    std::string Id;
    std::string QuestConfigId;
    bool IsCollected = false;
    std::string TaskSaveId;  // the decimal text of the quest's task number
};

struct QuestGroupData {
    std::string Id;
    std::int64_t CreationTimestamp = 0;
    std::vector<std::string> QuestSaveIds;
};

struct TaskData {
    std::string Id;
    double Value = 0;
};

struct TaskProgress {
    bool IsCompleted = false;
    double Progress = 0;
    double Goal = 0;
    bool operator==(const TaskProgress&) const = default;
};

struct TaskProgressChange {
    TaskProgress TaskProgressBefore;
    TaskProgress TaskProgressAfter;
};

}  // namespace game
