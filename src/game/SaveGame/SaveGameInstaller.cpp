/*
 * Binds the save service, its helpers and the feature repositories as single instances in one
 * container. Repositories such as `HapticsRepository` take an `ICommandApplier`, read the record
 * through it and send their changes back as commands. The service therefore has to load the record
 * first, which the execution order set at the end takes care of.
 */
#include "game/SaveGame/SaveGameInstaller.h"

#include "core/DiExtensions/DynamicDiContainerResolver.h"
#include "engine/assets/Registry.h"
#include "engine/di/Container.h"
#include "game/Conditions/Conditions.h"
#include "game/GameSettings/GameSettingsRepository.h"
#include "game/LocalNotifications/LocalNotifications.h"
#include "game/Online/ScheduleEvents.h"
#include "game/PlayerWallet/PlayerWalletRepository.h"
#include "game/ProgressionSystem/CampaignProgressionRepository.h"
#include "game/Prompts/PromptRepository.h"
#include "game/Quests/QuestRepository.h"
#include "game/SaveGame/AdsRepository.h"
#include "game/SaveGame/HapticsRepository.h"
#include "game/SaveGame/RateUsRepository.h"
#include "game/SaveGame/SaveGameBatchInitializer.h"
#include "game/SaveGame/SessionTrackerRepository.h"
#include "game/SaveGame/TimerRepository.h"
#include "game/SaveGame/TutorialRepository.h"
#include "game/Upgrades/UpgradesRepository.h"
#include "game/UsageLimit/UsageLimitRepository.h"

namespace game {

RAILHEAD_COMPONENT(game::SaveGameInstaller);

void SaveGameInstaller::Install(engine::Container& container) {
    // `FindLiveSave` searches the container on top of this stack, so the driver's lookup depends
    // on this binding.
    container.Bind<core::DynamicDiContainerInjector>().Interfaces().AsSingle();
    // Requests the writes that batch commands wait for; without it, a haptics change would stay in
    // memory until something else asked for a write.
    container.Bind<SaveGameBatchInitializer>().Interfaces().AsSingle();
    // Bound under its own type as well, because `FindLiveSave` resolves `SaveGameService` itself.
    container.Bind<SaveGameService>().InterfacesAndSelf().AsSingle();
    container.Bind<PlayerWalletRepository>().Interfaces().AsSingle();
    container.Bind<TimerRepository>().Interfaces().AsSingle();
    container.Bind<RateUsRepository>().Interfaces().AsSingle();
    container.Bind<SessionTrackerRepository>().Interfaces().AsSingle();
    container.Bind<GameSettingsRepository>().Interfaces().AsSingle();
    container.Bind<LocalNotificationsRepository>().Interfaces().AsSingle();
    container.Bind<UsageLimitRepository>().Interfaces().AsSingle();
    container.Bind<AdsRepository>().Interfaces().AsSingle();
    container.Bind<TutorialRepository>().Interfaces().AsSingle();
    container.Bind<UpgradesRepository>().Interfaces().AsSingle();
    container.Bind<PromptRepository>().Interfaces().AsSingle();
    container.Bind<ConditionRepository>().Interfaces().AsSingle();
    container.Bind<QuestRepository>().Interfaces().AsSingle();
    // Kept for a timed event that a feature may run; nothing of the shipped game reads it.
    container.Bind<ScheduleEventRepository>().Interfaces().AsSingle();
    container.Bind<HapticsRepository>().Interfaces().AsSingle();
    container.Bind<CampaignProgressionRepository>().InterfacesAndSelf().AsSingle();
    // The order is -15, and a service given a lower one would run before the record is loaded.
    container.SetExecutionOrder<SaveGameService>(SaveServiceExecutionOrder);
}

}  // namespace game
