/*
 * Binds the upgrades' events, service and two configurations in the container. The look of the
 * rows is bound under its own class only, the others under their interfaces as well.
 */
#include "game/Upgrades/UpgradesInstaller.h"

#include "core/Upgrades/UpgradesEvents.h"
#include "core/Upgrades/UpgradesService.h"
#include "engine/di/Container.h"
#include "game/Upgrades/UpgradesConfig.h"
#include "game/Upgrades/UpgradesViewConfig.h"

namespace game {

void UpgradesInstaller::Install(engine::Container& container) {
    container.Bind<core::UpgradesEvents>().InterfacesAndSelf().AsSingle();
    container.Bind<core::UpgradesService>().InterfacesAndSelf().AsSingle();
    container.Bind<UpgradesConfig>().InterfacesAndSelf().FromResource("UpgradesConfig");
    container.Bind<UpgradesViewConfig>().Self().FromResource("UpgradesViewConfig");
}

}  // namespace game
