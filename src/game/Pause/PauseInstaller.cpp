/*
 * Binds the pause service and its events as single shared instances, so those who pause and those
 * who listen meet.
 */
#include "game/Pause/PauseInstaller.h"

#include "engine/di/Container.h"
#include "engine/scene/World.h"
#include "engine/tween/Tweens.h"
#include "game/Pause/PauseService.h"

namespace game {

void PauseInstaller::Install(engine::Container& container) {
    container.Bind<PauseService>().InterfacesAndSelf().AsSingle();
    container.Bind<PauseEvents>().InterfacesAndSelf().AsSingle();
}

}  // namespace game
