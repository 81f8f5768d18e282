#pragma once

// How often each kind of ad may be watched.

#include "core/UsageLimit/IUsageLimitService.h"
#include "game/Ads/GameAdType.h"

#include <boost/describe/class.hpp>

namespace game {

/// How often one kind of ad may be watched, as the designers set it in the limits file
/// (`type: AdUsageLimitConfig`).
class AdUsageLimitConfig final : public core::IUsageLimitConfig {
public:
    /// The name of `_id`: "ShopFreeGems".
    std::string GetId() const override;
    int GetMaxCountPerPeriod() const override { return _maxCountPerPeriod; }
    int GetPeriodInSeconds() const override { return _periodInSeconds; }

private:
    GameAdType _id = GameAdType::ShopFreeGems;
    int _maxCountPerPeriod = 1;
    int _periodInSeconds = 3600;

    BOOST_DESCRIBE_CLASS(AdUsageLimitConfig, (), (), (), (_id, _maxCountPerPeriod, _periodInSeconds))
};

}  // namespace game
