/*
 * Binds the services that the reward screens and reward giving draw on, together with the
 * currencies' view config loaded from resources.
 */
#include "game/Rewards/RewardInstaller.h"

#include "core/PlayerWallet/IPlayerWalletService.h"
#include "engine/di/Container.h"
#include "game/Ads/IAdsRepository.h"
#include "game/PlayerWallet/CurrencyViewConfig.h"
#include "game/Rewards/RewardServices.h"
#include "game/VisualEffects/IVisualEffectsEvents.h"

namespace game {

void RewardInstaller::Install(engine::Container& container) {
    container.Bind<CurrencyViewConfig>().Self().FromResource("CurrencyViewConfig");
    // Bound under their interfaces too, because the screens ask for interfaces such as
    // IRewardViewService and IRewardDataComparer.
    container.Bind<RewardDataComparer>().InterfacesAndSelf().AsSingle();
    container.Bind<RewardViewService>().InterfacesAndSelf().AsSingle();
    container.Bind<RewardGiverHandlerFactory>().InterfacesAndSelf().AsSingle();
    container.Bind<RewardGiverService>().InterfacesAndSelf().AsSingle();
}

}  // namespace game
