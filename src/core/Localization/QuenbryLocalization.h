#pragma once

// The game's texts by table and key, for any code.

#include "engine/locale/Localization.h"

#include <string>
#include <string_view>

namespace core {

/// The game's texts, for code that the container does not make: the engine's string tables in
/// the application's asset catalogue, in the selected language.
namespace QuenbryLocalization {

/// The one string table.
inline constexpr std::string_view DefaultTable = "Main";

/// The text of `entryKey` in `table`; a missing one reads as the engine's missing-text marker, so
/// callers that must not show it ask `KeyExists` first.
std::string Get(std::string_view entryKey, std::string_view table);
/// Whether `table` has the entry; logs a warning naming what is missing.
bool KeyExists(std::string_view key, std::string_view table);
bool KeyExists(const engine::LocalizedString& key, std::string_view table);
/// The text of `entryKey` in table "Main", or `fallback` when no catalogue is loaded or the table
/// lacks the entry: for texts the code puts together, which read in English rather than as a
/// marker when a table falls behind.
std::string GetOr(std::string_view entryKey, std::string_view fallback);

}  // namespace QuenbryLocalization

/// Keys of table "Main" that features use.
namespace Keys {
inline constexpr std::string_view AvailableDif = "GENERIC_AVAILABLE_DIFF";
inline constexpr std::string_view HighestLevel = "GENERIC_HIGHEST_LEVEL";
inline constexpr std::string_view SweepPrevious = "GENERIC_SWEEP_PREVIOUS";
inline constexpr std::string_view Sweep = "GENERIC_SWEEP";
inline constexpr std::string_view Level = "GENERIC_LEVEL";
inline constexpr std::string_view LevelTwoPoints = "GENERIC_LEVEL_TWO_POINTS";
inline constexpr std::string_view LevelDiff = "GENERIC_LEVEL_DIFF";
inline constexpr std::string_view LevelShort = "GENERIC_LEVEL_SHORT";
inline constexpr std::string_view LevelMax = "GENERIC_LEVEL_MAX";
inline constexpr std::string_view Loading = "GENERIC_LOADING";
inline constexpr std::string_view Max = "GENERIC_MAX";
inline constexpr std::string_view OpenX = "GENERIC_OPEN_X";
inline constexpr std::string_view EventEndsIn = "GENERIC_ENDS_IN";
inline constexpr std::string_view Unlock = "GENERIC_UNLOCK";
inline constexpr std::string_view Upgrade = "GENERIC_UPGRADE";
inline constexpr std::string_view AdsNotAvailable = "ADS_NOT_AVAILABLE";
inline constexpr std::string_view CurrencyNotEnoughResources = "CURRENCY_NOT_ENOUGH_RESOURCES";
inline constexpr std::string_view CurrencyNotEnoughGems = "CURRENCY_NOT_ENOUGH_GEMS";
inline constexpr std::string_view IDCopied = "PROFILE_ID_COPIED";
}  // namespace Keys

}  // namespace core
