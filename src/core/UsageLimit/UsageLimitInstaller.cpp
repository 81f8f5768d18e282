/*
 * Binds the event hub behind its interfaces, the limits list from its resource, and the service
 * under both its interfaces and its own type.
 */
#include "core/UsageLimit/UsageLimitInstaller.h"

#include "core/UsageLimit/UsageLimitEvents.h"
#include "core/UsageLimit/UsageLimitService.h"
#include "engine/di/Container.h"

namespace core {

void UsageLimitInstaller::Install(engine::Container& container) {
    container.Bind<UsageLimitEvents>().Interfaces().AsSingle();
    container.Bind<LimitsConfig>().Self().FromResource("AllLimitsConfig");
    container.Bind<UsageLimitService>().InterfacesAndSelf().AsSingle();
}

}  // namespace core
