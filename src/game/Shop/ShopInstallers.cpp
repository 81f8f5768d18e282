/*
 * Turns a claimed free-gems video into a gem reward, and binds the services that do it.
 * ShopInstaller binds the event hub and the gem amount; ShopRewardsInstaller adds
 * GemsRewardsService, which is constructed from both and a reward giver service. The service
 * subscribes to claims in Initialize and stops in Dispose.
 */
#include "game/Shop/ShopInstallers.h"

#include "engine/assets/Assets.h"
#include "engine/assets/Registry.h"
#include "engine/di/Container.h"
#include "game/Rewards/RewardData.h"
#include "game/Rewards/RewardServices.h"

RAILHEAD_CONFIG(game::ShopGemsConfig);
RAILHEAD_COMPONENT(game::ShopInstaller);
RAILHEAD_COMPONENT(game::ShopRewardsInstaller);

namespace game {

GemsRewardsService::GemsRewardsService(IShopEvents& shopEvents, ShopGemsConfig& gemsConfig,
                                       IRewardGiverService& rewardGiver)
    : _shopEvents(shopEvents), _gemsConfig(gemsConfig), _rewardGiverService(rewardGiver) {}

void GemsRewardsService::Initialize() {
    _subscription =
        _shopEvents.OnAdRewardClaimed().Subscribe([this](GameAdType type) { OnAdRewardClaimed(type); });
}

void GemsRewardsService::OnAdRewardClaimed(GameAdType type) {
    if (type != GameAdType::ShopFreeGems) return;
    // The amount is read at each claim: with 10 in the config, one video gives a reward of 10.0.
    // If no giver comes back, nothing is paid.
    const RewardData reward{CurrencyRewardType, "Gems", static_cast<double>(_gemsConfig.FreeAdGemsAmount)};
    if (auto giver = _rewardGiverService.GetRewardGiverWithGenerate(reward)) giver->Give().Animate({});
}

void ShopInstaller::Install(engine::Container& container) {
    container.Bind<ShopEvents>().InterfacesAndSelf().AsSingle();
    container.Bind<ShopGemsConfig>().Self().FromResource("ShopGemsConfig");
}

void ShopRewardsInstaller::Install(engine::Container& container) {
    container.Bind<GemsRewardsService>().InterfacesAndSelf().AsSingle();
}

}  // namespace game
