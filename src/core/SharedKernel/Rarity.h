#pragma once

// The rarity grades of rewards and their display texts.

#include <boost/describe/enum.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace core {

/// How rare a reward is. The values leave room between the grades; the reward views colour by it.
enum class Rarity : std::int32_t {
    Unique = -1,
    Common = 0,
    Uncommon = 1000,
    Rare = 2000,
    Epic = 3000,
    Legendary = 4000,
    Mythic = 5000,
};
BOOST_DESCRIBE_ENUM(Rarity, Unique, Common, Uncommon, Rare, Epic, Legendary, Mythic)

}  // namespace core

namespace core::RarityExtensions {

/// The string table that holds the rarity names.
inline constexpr std::string_view Table = "Main";

/// The localisation key of a grade ("RARITY_RARE"); none for `Unique`, which is never translated,
/// and for a value that is no grade.
constexpr std::optional<std::string_view> LocalizationKey(Rarity rarity) {
    switch (rarity) {
        case Rarity::Common:
            return "RARITY_COMMON";
        case Rarity::Uncommon:
            return "RARITY_UNCOMMON";
        case Rarity::Rare:
            return "RARITY_RARE";
        case Rarity::Epic:
            return "RARITY_EPIC";
        case Rarity::Legendary:
            return "RARITY_LEGENDARY";
        case Rarity::Mythic:
            return "RARITY_MYTHIC";
        case Rarity::Unique:
            break;
    }
    return std::nullopt;
}

/// The grade's name in the player's language, from the game's string tables; "Unique" in every
/// language; the empty text for a value that is no grade.
std::string ToLocalizedString(Rarity rarity);

/// The same, looked up by `lookup(key, Table)`.
template <typename Lookup>
std::string ToLocalizedString(Rarity rarity, Lookup&& lookup) {
    if (rarity == Rarity::Unique) return "Unique";
    if (auto key = LocalizationKey(rarity)) return std::string(lookup(*key, Table));
    return {};
}

}  // namespace core::RarityExtensions
