#pragma once

// The game's save record and every sub-record in it.

#include "core/SaveGame/SaveDictionary.h"

#include <boost/describe/class.hpp>

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

/// The game's one persisted state. Every member is written to the save file under its own name, in
/// the order declared here, so renaming or reordering a member changes the file: add new members at
/// the end of their record. A text member that may be "not set" is optional and is written as null.
namespace game {

template <typename V>
using SaveDictionary = core::SaveDictionary<std::string, V>;

struct PlayerWalletSave {
    SaveDictionary<double> CurrencyAmounts;  // balance by currency type name
};
BOOST_DESCRIBE_STRUCT(PlayerWalletSave, (), (CurrencyAmounts))

struct TimerSaveData {
    std::int64_t StartTimestampMs = 0;
    std::int64_t DurationMs = 0;
    bool IsPaused = false;
    bool operator==(const TimerSaveData&) const = default;
};
BOOST_DESCRIBE_STRUCT(TimerSaveData, (), (StartTimestampMs, DurationMs, IsPaused))

struct TimersSave {
    SaveDictionary<TimerSaveData> Timers;  // persistent timers by timer id
};
BOOST_DESCRIBE_STRUCT(TimersSave, (), (Timers))

struct RateUsSave {
    bool HideForever = false;
};
BOOST_DESCRIBE_STRUCT(RateUsSave, (), (HideForever))

struct HapticsSave {
    bool Enabled = true;
};
BOOST_DESCRIBE_STRUCT(HapticsSave, (), (Enabled))

struct SessionTrackerSave {
    std::int32_t SessionCount = 0;
    std::int64_t FirstSessionTimestamp = 0;  // Unix seconds; 0 until the first session is recorded
    std::optional<std::string> FirstSessionAppVersion;
};
BOOST_DESCRIBE_STRUCT(SessionTrackerSave, (), (SessionCount, FirstSessionTimestamp, FirstSessionAppVersion))

struct GameSettingsSave {
    std::int32_t MusicVolume = 100;  // 0 to 100
    std::int32_t SfxVolume = 100;
    std::optional<std::string> LanguageIdentifier;  // none until the player picks one
    SaveDictionary<bool> ClickedButtons;            // settings buttons clicked at least once
    std::int32_t CameraMode = 0;
};
BOOST_DESCRIBE_STRUCT(GameSettingsSave, (),
                      (MusicVolume, SfxVolume, LanguageIdentifier, ClickedButtons, CameraMode))

struct LocalNotificationsSave {
    bool IsAccepted = false;
};
BOOST_DESCRIBE_STRUCT(LocalNotificationsSave, (), (IsAccepted))

struct UsageLimitSave {
    SaveDictionary<std::int32_t> Count;  // uses in the current period, by usage-limit id
};
BOOST_DESCRIBE_STRUCT(UsageLimitSave, (), (Count))

struct AdsSave {
    bool NoAdsActive = false;
};
BOOST_DESCRIBE_STRUCT(AdsSave, (), (NoAdsActive))

struct TutorialSave {
    SaveDictionary<bool> TutorialCompleted;     // by tutorial type name
    SaveDictionary<std::int32_t> TutorialStep;  // current step by tutorial type name
};
BOOST_DESCRIBE_STRUCT(TutorialSave, (), (TutorialCompleted, TutorialStep))

struct PromptDto {
    std::int32_t CurrentState = 0;  // the prompt state's integer value
    std::int32_t DisplayCount = 0;
    std::int64_t LastDisplayTimestamp = 0;
    bool HighPriorityQueueUsed = false;
    bool operator==(const PromptDto&) const = default;
};
BOOST_DESCRIBE_STRUCT(PromptDto, (),
                      (CurrentState, DisplayCount, LastDisplayTimestamp, HighPriorityQueueUsed))

struct PromptSave {
    SaveDictionary<PromptDto> Prompts;
};
BOOST_DESCRIBE_STRUCT(PromptSave, (), (Prompts))

struct UpgradeDto {
    std::int32_t TemporaryLevel = 0;
    std::int32_t PermanentLevel = 0;
    bool IsLocked = false;
    bool operator==(const UpgradeDto&) const = default;
};
BOOST_DESCRIBE_STRUCT(UpgradeDto, (), (TemporaryLevel, PermanentLevel, IsLocked))

struct UpgradesSave {
    SaveDictionary<UpgradeDto> Upgrades;  // by upgrade key
};
BOOST_DESCRIBE_STRUCT(UpgradesSave, (), (Upgrades))

struct ConditionSave {
    SaveDictionary<std::int64_t> AfterTime;  // start of each timed condition, Unix seconds
};
BOOST_DESCRIBE_STRUCT(ConditionSave, (), (AfterTime))

struct QuestItemSave {
    std::optional<std::string> QuestConfigId;
    bool IsCollected = false;
    std::optional<std::string> TaskSaveId;  // key of the quest's task in `QuestSave::Tasks`
    bool operator==(const QuestItemSave&) const = default;
};
BOOST_DESCRIBE_STRUCT(QuestItemSave, (), (QuestConfigId, IsCollected, TaskSaveId))

struct QuestGroupSave {
    std::int64_t CreationTimestamp = 0;
    std::optional<std::vector<std::string>> QuestSaveIds;  // keys in `QuestSave::Quests`
    bool operator==(const QuestGroupSave&) const = default;
};
BOOST_DESCRIBE_STRUCT(QuestGroupSave, (), (CreationTimestamp, QuestSaveIds))

struct QuestSave {
    SaveDictionary<double> Tasks;  // task progress by task id
    SaveDictionary<QuestItemSave> Quests;
    SaveDictionary<QuestGroupSave> QuestGroups;
};
BOOST_DESCRIBE_STRUCT(QuestSave, (), (Tasks, Quests, QuestGroups))

struct ScheduleEventSaveData {
    std::int32_t CurrentEventId = -1;  // -1: none
    std::int64_t StartDate = 0;        // Unix seconds
    std::int64_t EndDate = 0;
    std::int32_t RotationId = 0;
    bool operator==(const ScheduleEventSaveData&) const = default;
};
BOOST_DESCRIBE_STRUCT(ScheduleEventSaveData, (), (CurrentEventId, StartDate, EndDate, RotationId))

struct ScheduleEventSave {
    SaveDictionary<ScheduleEventSaveData> Events;  // by event type id
};
BOOST_DESCRIBE_STRUCT(ScheduleEventSave, (), (Events))

/// The linked Apple account. `Token` is a credential: the save's log lines leave it out.
struct AppleSave {
    std::string Token;
    std::string Email;
    std::string Name;
    std::string MiddleName;
    std::string FamilyName;
    std::string Nickname;
};
BOOST_DESCRIBE_STRUCT(AppleSave, (), (Token, Email, Name, MiddleName, FamilyName, Nickname))

struct CampaignModeProgressionSave {
    std::int32_t MaxLevelIndexCompleted = -1;  // -1: no stage completed
};
BOOST_DESCRIBE_STRUCT(CampaignModeProgressionSave, (), (MaxLevelIndexCompleted))

/// The root record. Features read their sub-record from `ICommandApplier<Save>::Save()` and change
/// it through their commands; only the campaign progress and the Apple sign-in set a member directly.
struct Save {
    /// Members that the save's log lines leave out: the sign-in token is a credential.
    static constexpr std::array<std::string_view, 1> HiddenFromLog{"/AppleSave/Token"};

    std::uint64_t LastCommandID = 0;  // the id the next applied command takes
    std::optional<std::string> AuthenticationUserID;
    std::optional<std::string> Version;  // the application version it was last loaded or created under
    std::optional<std::string> CloudUserID;
    std::optional<std::string> AppleID;
    std::int64_t PlayTimeInSeconds = 0;
    PlayerWalletSave PlayerWallet;
    game::TimersSave TimersSave;
    game::RateUsSave RateUsSave;
    game::HapticsSave HapticsSave;
    game::SessionTrackerSave SessionTrackerSave;
    game::GameSettingsSave GameSettingsSave;
    game::LocalNotificationsSave LocalNotificationsSave;
    game::UsageLimitSave UsageLimitSave;
    game::AdsSave AdsSave;
    game::TutorialSave TutorialSave;
    game::PromptSave PromptSave;
    game::UpgradesSave UpgradesSave;
    game::ConditionSave ConditionSave;
    game::QuestSave QuestSave;
    game::ScheduleEventSave ScheduleEventSave;
    game::AppleSave AppleSave;
    game::CampaignModeProgressionSave CampaignModeProgressionSave;
};
BOOST_DESCRIBE_STRUCT(Save, (),
                      (LastCommandID, AuthenticationUserID, Version, CloudUserID, AppleID, PlayTimeInSeconds,
                       PlayerWallet, TimersSave, RateUsSave, HapticsSave, SessionTrackerSave,
                       GameSettingsSave, LocalNotificationsSave, UsageLimitSave, AdsSave, TutorialSave,
                       PromptSave, UpgradesSave, ConditionSave, QuestSave, ScheduleEventSave, AppleSave,
                       CampaignModeProgressionSave))

/// Records kept beside the save for features that this game does not have; none is a member of `Save`.
struct ShopSave {
    std::int32_t FreeChestClaimedCount = 0;
};
BOOST_DESCRIBE_STRUCT(ShopSave, (), (FreeChestClaimedCount))

struct PlayerProfileSave {
    std::optional<std::string> DisplayName;
    std::optional<std::string> AvatarId;
    std::optional<std::string> FrameId;
    double PowerLevel = 0.0;
    std::int32_t UniqueCoresDestroyed = 0;
    std::int32_t FreeChangeNicknameUsed = 0;
};
BOOST_DESCRIBE_STRUCT(PlayerProfileSave, (),
                      (DisplayName, AvatarId, FrameId, PowerLevel, UniqueCoresDestroyed,
                       FreeChangeNicknameUsed))

struct CheatSave {
    std::int64_t LastRecordedTime = 0;
    std::vector<std::string> Flags;
};
BOOST_DESCRIBE_STRUCT(CheatSave, (), (LastRecordedTime, Flags))

struct RewardSave {
    std::int32_t RewardType = 0;
    std::optional<std::string> RewardId;
    double Amount = 0.0;
};
BOOST_DESCRIBE_STRUCT(RewardSave, (), (RewardType, RewardId, Amount))

struct QuestMilestoneStateSave {
    double Progress = 0.0;
    std::vector<std::int32_t> RewardStates;
};
BOOST_DESCRIBE_STRUCT(QuestMilestoneStateSave, (), (Progress, RewardStates))

struct QuestMilestonesSave {
    QuestMilestoneStateSave DailyRewardStates;
    QuestMilestoneStateSave WeeklyRewardStates;
};
BOOST_DESCRIBE_STRUCT(QuestMilestonesSave, (), (DailyRewardStates, WeeklyRewardStates))

}  // namespace game
