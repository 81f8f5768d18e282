#pragma once

// The names of every popup in the game.

#include <boost/describe/enum.hpp>

#include <cstdint>
#include <string>

namespace core {

/// Every popup of the game by name. The values are fixed: data and saved prompts refer to them.
enum class PopupName : std::int32_t {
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
    Upgrades = 14,
    LanguageSelect = 15,
    UnlockFeature = 16,
    GenericConfirmationPopup = 17,
    GenericInputFieldPopup = 18,
    Win = 19,
    Lose = 20,
    TestPromptPopup = 99998,
    None = 99999,
    PermanentUpgrades = 100000,
    PerkSelection = 100001,
};
BOOST_DESCRIBE_ENUM(PopupName, AnalyticsConsent, CloudSaveConflict, DiscordPrompt, EnableGooglePlayCloudSave,
                    GameSettings, LocalNotificationsOnStart, LocalNotifications, NewVersionAvailable, Pause,
                    RateUs, RewardClaim, RewardsChances, Shop, MainMenu, Upgrades, LanguageSelect,
                    UnlockFeature, GenericConfirmationPopup, GenericInputFieldPopup, Win, Lose,
                    TestPromptPopup, None, PermanentUpgrades, PerkSelection)

/// The member name ("GameSettings"), or the number for a value outside the list.
std::string ToString(PopupName name);

}  // namespace core
