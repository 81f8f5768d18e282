#pragma once

namespace core {

/// Every popup of the game; the numbers are fixed.
enum class PopupName {
    AnalyticsConsent = 0,
    CloudSaveConflict = 1,
    DiscordPrompt = 2,
    EnableGooglePlayCloudSave = 3,
    GameSettings = 4,
    LocalNotificationsOnStart = 5,
    LocalNotifications = 6,
    NewVersionAvailable = 7,
    Pause = 8,
    RateUs = 9,
    RewardClaim = 10,
    RewardsChances = 11,
    Shop = 12,
    MainMenu = 13,
    LanguageSelect = 15,
    UnlockFeature = 16,
    GenericConfirmationPopup = 17,
    GenericInputFieldPopup = 18,
    Win = 19,
    Lose = 20,
    TestPromptPopup = 99998,
    PermanentUpgrades = 100000,
    PerkSelection = 100001,
};

}  // namespace core
