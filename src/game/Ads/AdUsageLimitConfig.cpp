/*
 * Makes the ad limit a reflected record whose id is its enum member's name, or "?" for an
 * undescribed value.
 */
#include "game/Ads/AdUsageLimitConfig.h"

#include "engine/assets/Reflect.h"

#include <boost/describe/enum_to_string.hpp>

RAILHEAD_RECORD(core::IUsageLimitConfig, game::AdUsageLimitConfig);

namespace game {

std::string AdUsageLimitConfig::GetId() const { return boost::describe::enum_to_string(_id, "?"); }

}  // namespace game
