#pragma once

// The kinds of ad that the game limits.

#include <boost/describe/enum.hpp>

namespace game {

/// The ads that the game limits per period; a limit's id is the member's name.
enum class GameAdType { ShopFreeGems = 1 };
BOOST_DESCRIBE_ENUM(GameAdType, ShopFreeGems)

}  // namespace game
