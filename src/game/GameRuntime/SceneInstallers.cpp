/*
 * Declares to the dependency container what the menu scene and the campaign scene are made of.
 * Both installers bind a mode tracker, an object injector and a popup loader, so these requests
 * are answered by objects of the scene's own, and both pull in smaller installers for single
 * features. The campaign installer also takes three entry points from the scene itself, and ends
 * by ranking a few services whose place in the start order matters.
 */
#include "game/GameRuntime/SceneInstallers.h"

#include "core/Analytics/IAnalyticsEventsSender.h"
#include "core/DiExtensions/DynamicDiContainerResolver.h"
#include "core/PlayerWallet/IPlayerWalletService.h"
#include "core/SceneManagement/GameSceneHelper.h"
#include "core/Upgrades/IUpgradesService.h"
#include "engine/assets/Registry.h"
#include "engine/di/Container.h"
#include "engine/scene/World.h"
#include "engine/tasks/Time.h"
#include "game/BottomHUD/BottomHudEvents.h"
#include "game/Conditions/ConditionInstaller.h"
#include "game/GameRuntime/PopupLoaders.h"
#include "game/GameplayPerks/PerksInstaller.h"
#include "game/MapGeneration/ChunkLibraryConfig.h"
#include "game/MapGeneration/MapGenerationEntryPoint.h"
#include "game/MapGeneration/MapGenerationService.h"
#include "game/Pause/PauseInstaller.h"
#include "game/ProgressionSystem/CampaignGameModeService.h"
#include "game/ProgressionSystem/CampaignProgressionService.h"
#include "game/ProgressionSystem/ProgressionConfig.h"
#include "game/ProgressionSystem/ProgressionEvents.h"
#include "game/RailRoads/RailRoadEntryPoint.h"
#include "game/RailRoads/RailRoadInstaller.h"
#include "game/SceneManagement/GameModeTrackers.h"
#include "game/StatsAggregators/CampaignStatAggregatorService.h"
#include "game/Upgrades/PermanentUpgradesPopupView.h"
#include "game/Workers/MiningStatConfig.h"
#include "game/Workers/WorkerEntryPoint.h"
#include "game/Workers/WorkerService.h"

namespace game {

RAILHEAD_COMPONENT(game::MainMenuInstaller);
RAILHEAD_COMPONENT(game::CampaignModeInstaller);

// The popup loader is bound under core::PopupLoader as well as its own type, so code that asks for
// the base type gets the menu's loader here and the campaign's loader in the game scene.
void MainMenuInstaller::Install(engine::Container& container) {
    container.Bind<core::DynamicDiContainerInjector>().Interfaces().AsSingle();
    container.Bind<UpgradesAnalyticsController>().Interfaces().AsSingle();
    container.Bind<MainMenuContextPopupLoader>().InterfacesAndSelf().Under<core::PopupLoader>().AsSingle();
    container.Bind<MenuModeTrackerService>().Interfaces().AsSingle();
    container.Bind<BottomHudEvents>().Interfaces().AsSingle();
    container.Install<UnlockInstaller>();
}

void CampaignModeInstaller::Install(engine::Container& container) {
    container.Bind<CampaignModeTrackerService>().Interfaces().AsSingle();
    container.Bind<core::DynamicDiContainerInjector>().Interfaces().AsSingle();
    container.Bind<CampaignContextPopupLoader>().InterfacesAndSelf().Under<core::PopupLoader>().AsSingle();

    container.Bind<CampaignStatAggregatorService>().InterfacesAndSelf().AsSingle();
    container.Bind<CampaignProgressionService>().InterfacesAndSelf().AsSingle();
    container.Bind<ProgressionEvents>().InterfacesAndSelf().AsSingle();
    container.Bind<CampaignGameModeService>().InterfacesAndSelf().AsSingle();
    // The config comes from a resource found by this name instead of being constructed, so
    // renaming the resource means changing this string too.
    container.Bind<ProgressionConfig>().InterfacesAndSelf().FromResource("ProgressionConfig");

    // The handles are described fields filled from the scene, so any of them may be empty. They
    // are dereferenced just below; one empty handle is enough to stop the install with an error
    // that names the cause.
    if (!_mapGenerationEntryPoint || !_railRoadEntryPoint || !_workerEntryPoint)
        throw engine::ResolveError("the game scene does not name its map, rail and worker entry points");
    container.Bind<MapGenerationEntryPoint>().Self().FromInstance(*_mapGenerationEntryPoint);
    container.Bind<RailRoadEntryPoint>().Self().FromInstance(*_railRoadEntryPoint);
    container.Bind<WorkerEntryPoint>().Self().FromInstance(*_workerEntryPoint);

    container.Install<RailRoadInstaller>();
    container.Install<PauseInstaller>();
    container.Install<PerksInstaller>();

    container.Bind<ChunkLibraryConfig>().InterfacesAndSelf().FromResource("ChunkLibraryConfig");
    container.Bind<MapGenerationService>().InterfacesAndSelf().AsSingle();
    container.Bind<WorkerService>().InterfacesAndSelf().AsSingle();
    container.Bind<MiningStatConfig>().InterfacesAndSelf().FromResource("MiningStatConfig");

    // A service at -1 comes before those left at the default, and one at +1 after them. The three
    // at -1 are not ranked among themselves by these calls.
    container.SetExecutionOrder<CampaignProgressionService>(-1);
    container.SetExecutionOrder<ChunkLibraryConfig>(-1);
    container.SetExecutionOrder<MapGenerationService>(-1);
    container.SetExecutionOrder<CampaignStatAggregatorService>(+1);
}

}  // namespace game
