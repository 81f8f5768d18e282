#pragma once

// The game's currencies.

#include <boost/describe/enum.hpp>

#include <string_view>

namespace core {

/// The currencies of the game. The wallet is keyed by the member's name ("Coins", "Stones"), never by
/// the number; the enumeration serves the interface effects and the debug tools.
enum class CurrencyType { Coins = 0, Gems = 1, PrestigeCoins = 2, Stones = 3 };
BOOST_DESCRIBE_ENUM(CurrencyType, Coins, Gems, PrestigeCoins, Stones)

/// The wallet key of a currency.
constexpr std::string_view CurrencyName(CurrencyType type) {
    switch (type) {
        case CurrencyType::Coins:
            return "Coins";
        case CurrencyType::Gems:
            return "Gems";
        case CurrencyType::PrestigeCoins:
            return "PrestigeCoins";
        case CurrencyType::Stones:
            return "Stones";
    }
    return "";
}

}  // namespace core
