#pragma once

// The game's own ads as a whole.

#include "core/UsageLimit/IUsageLimitService.h"
#include "engine/di/Lifecycle.h"

#include <boost/describe/class.hpp>

namespace game {

/// The ads of the game's own features, as a whole.
class IGameAdsService {
public:
    virtual ~IGameAdsService() = default;
};

/// Registers the usage limit of the shop's free-gems video when the entry context starts; its count
/// and period are the ones the limits file lists under "ShopFreeGems".
class GameAdsService final : public IGameAdsService, public engine::IInitializable {
public:
    explicit GameAdsService(core::IUsageLimitService& usageLimits) : _usageLimits(usageLimits) {}
    void Initialize() override;

private:
    core::IUsageLimitService& _usageLimits;

    BOOST_DESCRIBE_CLASS(GameAdsService, (IGameAdsService, engine::IInitializable), (), (), ())
};

}  // namespace game
