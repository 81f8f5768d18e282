#pragma once

// How each perk looks on its card, as the designers set it.

#include <boost/describe/class.hpp>

#include <map>
#include <string>
#include <string_view>

namespace game {

/// What a perk card shows.
struct PerksViewData {
    std::string Title;
    std::string Description;  // {0}, {1}, ... take the perk's stat values in the order of its cell
    std::string Sprite;
};
BOOST_DESCRIBE_STRUCT(PerksViewData, (), (Title, Description, Sprite))

/// The look of the perk cards, by perk id. Must not be empty.
class PerksViewConfig {
public:
    /// The perk's entry; for an id without one, an error line and the first entry. Throws
    /// `std::logic_error` when there is no entry at all.
    const PerksViewData& GetViewData(std::string_view perkId) const;

    std::map<std::string, PerksViewData, std::less<>> UpgradesViewData;

    BOOST_DESCRIBE_CLASS(PerksViewConfig, (), (UpgradesViewData), (), ())
};

}  // namespace game
