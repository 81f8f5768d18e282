/*
 * Binds the event sender and the navigation reporter as single instances, each reachable by its
 * interfaces and by its own class.
 */
#include "game/Analytics/AnalyticsInstaller.h"

#include "core/Analytics/IAnalyticsEventsSender.h"
#include "engine/di/Container.h"
#include "game/Analytics/NavigationAnalyticsService.h"

namespace game {

void AnalyticsInstaller::Install(engine::Container& container) {
    container.Bind<core::AnalyticsEventsSender>().InterfacesAndSelf().AsSingle();
    container.Bind<NavigationAnalyticsService>().InterfacesAndSelf().AsSingle();
}

}  // namespace game
