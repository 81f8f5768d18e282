/*
 * Registers the condition factory and unlock service, and binds an unlock asset as a wrapper
 * holding its name and its records, loaded at install time.
 */
#include "game/Conditions/ConditionInstaller.h"

#include "core/Timers/ITimeProvider.h"
#include "engine/assets/Assets.h"
#include "engine/di/Container.h"
#include "game/Conditions/Conditions.h"
#include "game/GameSettings/IGameSettingsRepository.h"

namespace game {

void ConditionInstaller::Install(engine::Container& container) {
    container.Bind<UnlockService>().InterfacesAndSelf().AsSingle();
    container.Bind<ConditionFactory>().InterfacesAndSelf().AsSingle();
}

void InstallUnlock(engine::Container& container, const std::string& configName) {
    auto config =
        std::const_pointer_cast<const UnlockConfig>(engine::resources::Load<UnlockConfig>(configName));
    // The id tells wrappers of different assets apart; the same name is the owner id its
    // conditions run under.
    container.Bind<UnlockConfigWrapper>().Self().WithId(configName).WithArguments(configName, config);
}

void UnlockInstaller::Install(engine::Container& container) {
    InstallUnlock(container, InstantCashAdUnlockConfig);
}

}  // namespace game
