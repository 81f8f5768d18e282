#pragma once

// How each upgrade looks on its row, as the designers set it.

#include <boost/describe/class.hpp>

#include <string>
#include <string_view>
#include <vector>

namespace game {

/// What an upgrade row shows for one upgrade.
struct UpgradeViewData {
    std::string Key;
    std::string Title;             // shown as written
    std::string TitlePostfix;      // argument of the full title; empty for none
    std::string ShortDescription;  // key in the string table "Main"
    std::string Sprite;            // the row's icon
    bool AddPercentagePostfix = false;
    bool AddSecondsPostfix = false;  // written "/m"
    float Multiplier = 1.0f;         // applied to the effects shown on both rows
    int Order = 0;                   // rows sort by it, ascending

    const std::string& GetRawTitle() const { return Title; }
    /// `Title` and `ShortDescription` as keys of the string table "Main".
    std::string GetShortTitle() const;
    std::string GetShortDescription() const;
    /// The localised title with `TitlePostfix` for its {0}, when there is a postfix.
    std::string GetFullTitle() const;
};
BOOST_DESCRIBE_STRUCT(UpgradeViewData, (),
                      (Key, Title, TitlePostfix, ShortDescription, Sprite, AddPercentagePostfix,
                       AddSecondsPostfix, Multiplier, Order))

/// The look of the upgrade rows, by upgrade key. Every configured upgrade needs an entry.
class UpgradesViewConfig {
public:
    /// The first entry of the key; throws `std::out_of_range` when there is none.
    const UpgradeViewData& GetViewData(std::string_view upgradeKey) const;

    std::vector<UpgradeViewData> UpgradesViewData;

    BOOST_DESCRIBE_CLASS(UpgradesViewConfig, (), (UpgradesViewData), (), ())
};

}  // namespace game
