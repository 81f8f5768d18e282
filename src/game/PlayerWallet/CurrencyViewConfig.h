#pragma once

// How each currency looks on screen, as the designers set it.

#include "engine/base/Color.h"

#include <boost/describe/class.hpp>

#include <map>
#include <string>
#include <string_view>

namespace game {

/// How one currency looks on screen.
struct CurrencyViewData {
    std::string Name;  // a key of the string table "Main", or a plain name
    std::string Icon;  // sprite name
    engine::Color Color{1, 1, 1, 1};

    /// The localised name when the table has the key, otherwise `Name` as written.
    std::string GetName() const;
};
BOOST_DESCRIBE_STRUCT(CurrencyViewData, (), (Name, Icon, Color))

/// The look of every currency, by wallet name ("Coins", "Gems", ...).
class CurrencyViewConfig {
public:
    /// The entry of the currency, or null after a crash report naming the missing type: callers
    /// then go on without an icon or name.
    const CurrencyViewData* GetCurrencyViewData(std::string_view currencyType) const;
    const std::map<std::string, CurrencyViewData, std::less<>>& GetAllViewData() const {
        return _currencyViewData;
    }

    std::map<std::string, CurrencyViewData, std::less<>> _currencyViewData;

    BOOST_DESCRIBE_CLASS(CurrencyViewConfig, (), (_currencyViewData), (), ())
};

}  // namespace game
