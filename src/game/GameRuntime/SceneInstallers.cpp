#include "game/GameRuntime/SceneInstallers.h"

#include "core/Analytics/IAnalyticsEventsSender.h"
#include "core/DiExtensions/DynamicDiContainerResolver.h"
#include "core/SceneManagement/GameSceneHelper.h"
#include "core/Upgrades/IUpgradesService.h"
#include "engine/assets/Registry.h"
#include "engine/di/Container.h"
#include "game/BottomHUD/BottomHudEvents.h"
#include "game/Conditions/ConditionInstaller.h"
#include "game/GameRuntime/PopupLoaders.h"
#include "game/SceneManagement/GameModeTrackers.h"
#include "game/Upgrades/PermanentUpgradesPopupView.h"

namespace game {

RAILHEAD_COMPONENT(game::MainMenuInstaller);
RAILHEAD_COMPONENT(game::CampaignModeInstaller);

void MainMenuInstaller::Install(engine::Container& container) {
    container.Bind<core::DynamicDiContainerInjector>().Interfaces().AsSingle();
    container.Bind<MainMenuContextPopupLoader>().InterfacesAndSelf().Under<core::PopupLoader>().AsSingle();
    container.Bind<MenuModeTrackerService>().Interfaces().AsSingle();
    container.Install<UnlockInstaller>();
    container.Bind<BottomHudEvents>().Interfaces().AsSingle();
    container.Bind<UpgradesAnalyticsController>().Interfaces().AsSingle();
}

void CampaignModeInstaller::Install(engine::Container& container) {
    container.Bind<CampaignModeTrackerService>().Interfaces().AsSingle();
    container.Bind<core::DynamicDiContainerInjector>().Interfaces().AsSingle();
    container.Bind<CampaignContextPopupLoader>().InterfacesAndSelf().Under<core::PopupLoader>().AsSingle();
}

}  // namespace game
