#pragma once

// The installers of the shop's free-gems services.

#include "engine/base/Lifetime.h"
#include "engine/di/Context.h"
#include "engine/di/Lifecycle.h"
#include "game/Shop/ShopEvents.h"

#include <boost/describe/class.hpp>

namespace game {

class IRewardGiverService;

/// Pays the gems of a watched free-gems video: the wallet gains them and they fly to the counter.
/// Other claims are not its business.
class GemsRewardsService final : public engine::IInitializable, public engine::IDisposable {
public:
    GemsRewardsService(IShopEvents& shopEvents, ShopGemsConfig& gemsConfig, IRewardGiverService& rewardGiver);
    void Initialize() override;
    void Dispose() override { _subscription.Dispose(); }

private:
    void OnAdRewardClaimed(GameAdType type);

    IShopEvents& _shopEvents;
    ShopGemsConfig& _gemsConfig;
    IRewardGiverService& _rewardGiverService;
    engine::Disposable _subscription;

    BOOST_DESCRIBE_CLASS(GemsRewardsService, (engine::IInitializable, engine::IDisposable), (), (), ())
};

/// The shop's hub and its gem amounts, for the context that holds the shop. A shop layout with the
/// free-gems button needs it.
class ShopInstaller final : public engine::InstallerComponent {
public:
    void Install(engine::Container& container) override;

    BOOST_DESCRIBE_CLASS(ShopInstaller, (engine::InstallerComponent), (), (), ())
};

/// What turns the shop's claims into rewards; goes with `ShopInstaller`.
class ShopRewardsInstaller final : public engine::InstallerComponent {
public:
    void Install(engine::Container& container) override;

    BOOST_DESCRIBE_CLASS(ShopRewardsInstaller, (engine::InstallerComponent), (), (), ())
};

}  // namespace game
