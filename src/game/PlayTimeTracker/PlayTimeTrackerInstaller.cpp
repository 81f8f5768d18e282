/*
 * Binds the play-time service and its repository as singletons, reachable through their
 * interfaces, which the service's constructor relies on.
 */
#include "engine/di/Container.h"
#include "game/PlayTimeTracker/PlayTimeTrackerService.h"

namespace game {

void PlayTimeTrackerInstaller::Install(engine::Container& container) {
    container.Bind<PlayTimeTrackerService>().InterfacesAndSelf().AsSingle();
    container.Bind<PlayTimeTrackerRepository>().InterfacesAndSelf().AsSingle();
}

}  // namespace game
