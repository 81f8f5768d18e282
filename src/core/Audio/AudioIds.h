#pragma once

#include <string_view>

/// The sound ids the game requests; `config/AudioConfig.yaml` holds an entry for each.
namespace core::AudioIds {

inline constexpr std::string_view ButtonPress = "ButtonPress";
inline constexpr std::string_view ToggleOn = "ToggleOn";
inline constexpr std::string_view ToggleOff = "ToggleOff";
inline constexpr std::string_view RewardUnlock = "RewardUnlock";

// Asked for by the shipped scenes and templates, through `PlaySoundStep`, `SoundOnEnable` or on
// their own.
inline constexpr std::string_view Purchase = "Purchase";
inline constexpr std::string_view RailLaid = "RailLaid";
inline constexpr std::string_view PerkCard = "PerkCard";
inline constexpr std::string_view LevelUp = "LevelUp";
inline constexpr std::string_view Win = "Win";
inline constexpr std::string_view Lose = "Lose";
inline constexpr std::string_view Music = "Music";

}  // namespace core::AudioIds
