#pragma once

#include <string_view>

/// The sound ids the game requests; `config/AudioConfig.yaml` holds an entry for each.
namespace core::AudioIds {

inline constexpr std::string_view ButtonPress = "ButtonPress";
inline constexpr std::string_view ToggleOn = "ToggleOn";
inline constexpr std::string_view ToggleOff = "ToggleOff";
inline constexpr std::string_view RewardUnlock = "RewardUnlock";

}  // namespace core::AudioIds
