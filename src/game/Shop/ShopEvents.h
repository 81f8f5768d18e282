#pragma once

// The shop's events and how many gems a free video pays.

#include "engine/rx/Subject.h"
#include "game/Ads/GameAdType.h"

#include <boost/describe/class.hpp>

namespace game {

/// The shop's hub: a video of the shop was watched to the end and its reward is due.
class IShopEvents {
public:
    virtual ~IShopEvents() = default;
    virtual engine::Subject<GameAdType>& OnAdRewardClaimed() = 0;
};

class ShopEvents final : public IShopEvents {
public:
    engine::Subject<GameAdType>& OnAdRewardClaimed() override { return _onAdRewardClaimed; }

private:
    engine::Subject<GameAdType> _onAdRewardClaimed;

    BOOST_DESCRIBE_CLASS(ShopEvents, (IShopEvents), (), (), ())
};

/// How many gems one free video of the shop pays.
struct ShopGemsConfig {
    int FreeAdGemsAmount = 10;
};
BOOST_DESCRIBE_STRUCT(ShopGemsConfig, (), (FreeAdGemsAmount))

}  // namespace game
