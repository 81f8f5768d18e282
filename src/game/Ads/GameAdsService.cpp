/*
 * Registers the free-gems limit under the enum member's name, the same text that
 * AdUsageLimitConfig::GetId returns for it.
 */
#include "game/Ads/GameAdsService.h"

#include "game/Ads/GameAdType.h"

#include <boost/describe/enum_to_string.hpp>

namespace game {

void GameAdsService::Initialize() {
    _usageLimits.Register(boost::describe::enum_to_string(GameAdType::ShopFreeGems, "?"));
}

}  // namespace game
