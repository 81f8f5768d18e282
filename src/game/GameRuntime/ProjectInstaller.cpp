/*
 * Sets up the project-wide services and runs the asynchronous part of start-up. Installation
 * applies the engine settings, finds the app state handler in the scene objects and binds the
 * services; the start step later resolves from the same container. The shared events object
 * carries the result: its completion signal is raised once the asynchronous services are done, and
 * its fresh-start flag tells entry scene components which signal to wait for.
 */
#include "game/GameRuntime/ProjectInstaller.h"

#include "core/AdsMediation/AdsMediationInstaller.h"
#include "core/AdsMediation/IAdsEvents.h"
#include "core/Analytics/AnalyticsService.h"
#include "core/Audio/AudioHelper.h"
#include "core/Audio/AudioService.h"
#include "core/ConfigLoader/ConfigLoaderService.h"
#include "core/DiExtensions/AppStateHandler.h"
#include "core/DiExtensions/DynamicDiContainerResolver.h"
#include "core/Pooling/PoolService.h"
#include "core/Popups/PopupEvents.h"
#include "core/Popups/PopupFactory.h"
#include "core/Popups/PopupService.h"
#include "engine/assets/Registry.h"
#include "engine/base/EngineSettings.h"
#include "engine/di/Container.h"
#include "engine/host/Preferences.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "game/Attribution/AttributionServices.h"
#include "game/GameRuntime/PopupLoaders.h"
#include "game/Online/FirebaseService.h"
#include "platform/Attribution.h"
#include "platform/CrashReporter.h"
#include "platform/HostedAnalytics.h"

#include <vector>

namespace game {

RAILHEAD_COMPONENT(game::ProjectInstaller);

// Does nothing when the world has no settings system.
void ProjectInstaller::InitializeEngineSettings(engine::World& world) {
    if (auto* settings = world.System<engine::EngineSettings>()) {
        settings->targetFrameRate = 60;
        settings->screenNeverSleeps = true;
        settings->multiTouch = false;
    }
}

void ProjectInstaller::Install(engine::Container& container) {
    _container = &container;
    InitializeEngineSettings(World());

    // Anywhere in the project context's own objects, inactive ones included.
    auto* context = Owner().GetComponentInParent<engine::ProjectContext>();
    // The search begins at the project context's object, so the handler may sit in a sibling
    // branch of this installer; without a context above, it covers only this object and its
    // children.
    auto* appState = (context ? context->Owner() : Owner())
                         .GetComponentInChildren<core::AppStateHandler>(/*includeInactive=*/true);
    // Thrown before this method binds anything, so a missing handler shows up at installation and
    // not at some later resolve.
    if (!appState) throw engine::ResolveError("the project context has no AppStateHandler in its objects");
    container.Bind<core::AppStateHandler>().InterfacesAndSelf().FromInstance(*appState);

    // Held here as well as in the container, because the start step publishes through this member
    // after installation.
    _events = std::make_shared<ProjectInstallerEvents>();
    container.Bind<ProjectInstallerEvents>().Self().FromInstance(_events);

    container.Install<core::DynamicLazyInjectInstaller>();
    container.Bind<core::ConfigLoaderService>().InterfacesAndSelf().AsSingle();
    container.Bind<core::PopupFactory>().Self().AsSingle().NonLazy();
    container.Bind<core::PresenterFactory>().Self().AsSingle();
    container.Bind<core::PopupEvents>().InterfacesAndSelf().AsSingle();
    container.Bind<core::PopupService>().InterfacesAndSelf().AsSingle();
    // Also bound under the base type, which is how EnclosingPopupLoader finds it when the menu or
    // campaign loader looks for a parent.
    container.Bind<ProjectContextPopupLoader>().InterfacesAndSelf().Under<core::PopupLoader>().AsSingle();
    container.Bind<core::PoolService>().InterfacesAndSelf().AsSingle().NonLazy();
    container.Bind<core::AudioService>().InterfacesAndSelf().AsSingle().NonLazy();
    container.Install<core::AdsMediationInstaller>();
    container.Bind<FacebookService>().InterfacesAndSelf().AsSingle();
    container.Bind<core::AnalyticsService>().InterfacesAndSelf().AsSingle();
    // Bound, never started here: only a context that installs the online features starts it.
    container.Bind<FirebaseService>().InterfacesAndSelf().AsSingle();
    container.Bind<FirebaseEvents>().InterfacesAndSelf().AsSingle();
    container.Bind<SingularService>().InterfacesAndSelf().AsSingle();
}

void ProjectInstaller::Start() {
    if (!_container) return;  // the context was never built; that was reported
    (void)RunStartStep().Start(*this);
}

// The order matters. The audio helper is set before the first wait, so listeners to the completion
// signal can count on it. The flag is cleared only after publishing: handlers still see a fresh
// start, while an entry scene constructed later picks the scene signal, since this step does not
// publish the project signal again.
engine::Task<> ProjectInstaller::RunStartStep() {
    core::AudioHelper::Initialize(&_container->Resolve<core::IAudioService>());
    co_await StartAsyncServices();
    _events->OnProjectInstallationComplete.Publish();
    _events->IsFreshStart = false;
}

engine::Task<> ProjectInstaller::StartAsyncServices() {
    std::vector<engine::Task<>> tasks;
    tasks.push_back(_container->Resolve<core::AnalyticsService>().Initialize());
    // Completion waits for every task in the list, so a service added above also delays the signal
    // and the first scene load that depends on it.
    co_await engine::WhenAll(std::move(tasks));
}

}  // namespace game
