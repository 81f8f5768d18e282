/*
 * Binds one shared GameAdsService under its interfaces only, so nothing can ask for the class
 * itself.
 */
#include "game/Ads/GameAdsInstaller.h"

#include "engine/di/Container.h"
#include "game/Ads/GameAdsService.h"

namespace game {

void GameAdsInstaller::Install(engine::Container& container) {
    container.Bind<GameAdsService>().Interfaces().AsSingle();
}

}  // namespace game
