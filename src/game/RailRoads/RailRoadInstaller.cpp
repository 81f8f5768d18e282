/*
 * Wires a run's rail side into the container: two configs loaded from named resources, then three
 * services bound as single instances. Each is bound under its interfaces as well as its own type,
 * which is how the speed service can ask for IRailVehicleConfig and the spawner for
 * IRailVehicleViewConfig.
 */
#include "game/RailRoads/RailRoadInstaller.h"

#include "engine/di/Container.h"
#include "engine/scene/World.h"
#include "engine/tasks/Time.h"
#include "game/MapGeneration/IMapGenerationService.h"
#include "game/Pause/PauseService.h"
#include "game/ProgressionSystem/IProgressionEvents.h"
#include "game/ProgressionSystem/IProgressionService.h"
#include "game/RailRoads/RailRoadBuilderService.h"
#include "game/RailRoads/RailRoadEntryPoint.h"
#include "game/RailVehicles/CampaignRailVehicleConfig.h"
#include "game/RailVehicles/CampaignRailVehicleSpawnerService.h"
#include "game/RailVehicles/CampaignRailVehicleSpeedService.h"
#include "game/RailVehicles/RailVehicleViewConfig.h"
#include "game/Stats/IStatsAggregatorsService.h"

namespace game {

void RailRoadInstaller::Install(engine::Container& container) {
    container.Bind<RailVehicleViewConfig>().InterfacesAndSelf().FromResource("RailVehicleViewConfig");
    container.Bind<CampaignRailVehicleConfig>().InterfacesAndSelf().FromResource("CampaignRailVehicleConfig");
    // One instance matters here, because it holds the train handle and the put-away progress that
    // its callers share.
    container.Bind<CampaignRailVehicleSpawnerService>().InterfacesAndSelf().AsSingle();
    container.Bind<RailRoadBuilderService>().InterfacesAndSelf().AsSingle();
    container.Bind<CampaignRailVehicleSpeedService>().InterfacesAndSelf().AsSingle();
}

}  // namespace game
