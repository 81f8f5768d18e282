/*
 * Fills the entry scene's container and then announces that it is ready. The first installer binds
 * a few services itself, leaves the rest to feature installers, and keeps the container pointer so
 * that its start step can resolve from it. That step must follow installation: it passes the
 * haptics service to the static helper, then publishes the signal that other components of the
 * entry scene wait for. The second installer binds what the loading screen needs and has no start
 * step.
 */
#include "game/GameRuntime/EntryInstallers.h"

#include "core/DiExtensions/DynamicDiContainerResolver.h"
#include "core/Haptics/HapticsService.h"
#include "core/InputBlocker/BlockerService.h"
#include "core/PlayerWallet/PlayerWalletInstaller.h"
#include "core/SessionTracker/SessionTrackerService.h"
#include "core/Timers/TimerInstaller.h"
#include "core/ToastNotification/ToastService.h"
#include "core/UsageLimit/UsageLimitInstaller.h"
#include "engine/assets/Registry.h"
#include "engine/di/Container.h"
#include "engine/scene/World.h"
#include "game/Ads/GameAdsInstaller.h"
#include "game/Analytics/AnalyticsInstaller.h"
#include "game/Conditions/ConditionInstaller.h"
#include "game/GameRuntime/ProjectInstallerEvents.h"
#include "game/LoadingScreen/LoadingScreenEvents.h"
#include "game/PlayTimeTracker/PlayTimeTrackerService.h"
#include "game/Rewards/RewardInstaller.h"
#include "game/Tutorial/TutorialTypes.h"
#include "game/Upgrades/UpgradesInstaller.h"
#include "game/VisualEffects/VfxEvents.h"
#include "game/VisualEffects/VisualEffectsInstaller.h"

namespace game {

RAILHEAD_COMPONENT(game::GameInstaller);
RAILHEAD_COMPONENT(game::LoadingScreenInstaller);

void GameInstaller::Install(engine::Container& container) {
    _container = &container;
    container.Bind<TutorialTrackerService>().InterfacesAndSelf().AsSingle();
    container.Bind<VfxEvents>().InterfacesAndSelf().AsSingle();
    container.Install<PlayTimeTrackerInstaller>();
    container.Install<AnalyticsInstaller>();
    container.Install<core::SessionTrackerInstaller>();
    container.Install<UpgradesInstaller>();
    container.Install<core::PlayerWalletInstaller>();
    container.Install<RewardInstaller>();
    container.Install<core::TimerInstaller>();
    container.Install<core::UsageLimitInstaller>();
    container.Install<VisualEffectsInstaller>();
    container.Install<GameAdsInstaller>();
    container.Install<core::HapticsInstaller>();
    container.Install<ConditionInstaller>();
    // Both handles are filled from scene data and may be empty; the service then stays unbound
    // instead of being created. When set, the existing scene component is bound by reference, so
    // the container makes no second one.
    if (_blockerService)
        container.Bind<core::BlockerService>().InterfacesAndSelf().FromInstance(*_blockerService);
    if (_toastService) container.Bind<core::ToastService>().InterfacesAndSelf().FromInstance(*_toastService);
}

void GameInstaller::Start() {
    if (!_container) return;  // the context was never built; that was reported
    // The facade holds the haptics of this entry context; it lets go when the context goes.
    core::HapticsHelper::Initialize(&_container->Resolve<core::IHapticsService>());
    // The lambda captures nothing, so it touches neither this component nor its container when the
    // lifetime ends.
    Lifetime().Add([] { core::HapticsHelper::Initialize(nullptr); });
    // Published last, so listeners find the haptics helper already set. On a fresh start
    // GameSceneLoader listens to the project signal instead, so this one does not trigger its
    // load.
    _container->Resolve<ProjectInstallerEvents>().OnSceneInstallationComplete.Publish();
}

void LoadingScreenInstaller::Install(engine::Container& container) {
    container.Bind<LoadingScreenConfig>().Self().FromInstance(_loadingScreenConfig);
    container.Bind<LoadingScreenService>().InterfacesAndSelf().AsSingle();
    // Bound by interface only: users ask for ILoadingScreenEvents, as GameSceneLoader does, not
    // for the concrete class.
    container.Bind<LoadingScreenEvents>().Interfaces().AsSingle();
}

}  // namespace game
