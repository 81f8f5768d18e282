/*
 * Binds one shared instance each of the timer events, the clock and the timer service, with the
 * service bound only through its interfaces.
 */
#include "core/Timers/TimerInstaller.h"

#include "core/Timers/TimeProvider.h"
#include "core/Timers/TimerEvents.h"
#include "core/Timers/TimerService.h"
#include "engine/di/Container.h"
#include "engine/scene/World.h"

namespace core {

void TimerInstaller::Install(engine::Container& container) {
    container.Bind<TimerEvents>().InterfacesAndSelf().AsSingle();
    container.Bind<TimeProvider>().InterfacesAndSelf().AsSingle();
    container.Bind<TimerService>().Interfaces().AsSingle();
}

}  // namespace core
