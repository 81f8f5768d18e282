/*
 * Binds the channel hub behind its interface and the held gains under their own type, each as a
 * single instance, so publishers and listeners share the same state.
 */
#include "game/VisualEffects/VisualEffectsInstaller.h"

#include "engine/di/Container.h"
#include "game/VisualEffects/IVisualEffectsEvents.h"
#include "game/VisualEffects/PendingCurrencyGains.h"

namespace game {

void VisualEffectsInstaller::Install(engine::Container& container) {
    container.Bind<VisualEffectsEvents>().Interfaces().AsSingle();
    container.Bind<PendingCurrencyGains>().Self().AsSingle();
}

}  // namespace game
