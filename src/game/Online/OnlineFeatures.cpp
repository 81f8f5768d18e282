/*
 * Assembles the online features in a container and sets the backend start going. The installer
 * creates a local suite and binds its parts under the platform interfaces, which the three feature
 * installers then build on. `BackendStarter` later runs `FirebaseService::Initialize`, whose
 * announcement gets the features working.
 */
#include "game/Online/OnlineFeatures.h"

#include "engine/assets/Registry.h"
#include "engine/di/Container.h"
#include "engine/host/Options.h"
#include "engine/tasks/Time.h"
#include "game/GameRuntime/PopupLoaders.h"
#include "game/Online/CloudSavePopups.h"
#include "game/Online/FirebaseService.h"
#include "game/Online/OnlineInstallers.h"
#include "game/Online/SignInViews.h"
#include "platform/Backend/LocalBackendSuite.h"
#include "platform/CrashReporter.h"
#include "platform/HostedAnalytics.h"

RAILHEAD_COMPONENT(game::OnlineServicesInstaller);

namespace game {

// Returns without waiting for the start to finish. The task is tied to `_lifetime`, so `Dispose`
// ends it if the context closes first.
void BackendStarter::Initialize() { (void)_firebase.Initialize().Start(_lifetime, "BackendStarter"); }

// The enclosing loader goes to the base class, which falls back on it for names not registered
// here.
OnlinePopupLoader::OnlinePopupLoader(engine::Container& container)
    : PopupLoader(EnclosingPopupLoader(container)) {
    Register<CloudSaveConflictPopupView>(core::PopupName::CloudSaveConflict);
    Register<NewVersionAvailablePopupView>(core::PopupName::NewVersionAvailable);
    Register<EnableGooglePlayCloudSavePopupView>(core::PopupName::EnableGooglePlayCloudSave);
}

void OnlineServicesInstaller::Install(engine::Container& container) {
    // `Options` and `Time` are resolved during installation, so both must be bound before this
    // installer runs.
    const auto& options = container.Resolve<engine::Options>();
    // One suite supplies all five services below, so accounts, database and sign-ins share the
    // same backend file, data folder and account name.
    auto suite = std::make_shared<platform::LocalBackendSuite>(
        options.backendFile, options.dataDir, options.account, container.Resolve<engine::Time>());
    container.Bind<platform::LocalBackendSuite>().Self().FromInstance(suite);
    container.Bind<platform::LocalBackendAuth>().Under<platform::IBackendAuth>().FromInstance(suite->Auth());
    container.Bind<platform::LocalBackendDatabase>().Under<platform::IBackendDatabase>().FromInstance(
        suite->Database());
    container.Bind<platform::LocalRemoteConfig>().Under<platform::IRemoteConfig>().FromInstance(
        suite->RemoteConfig());
    container.Bind<platform::LocalGameServicesSignIn>().Under<platform::IGameServicesSignIn>().FromInstance(
        suite->GameServices());
    container.Bind<platform::LocalAppleSignIn>().Under<platform::IAppleSignIn>().FromInstance(suite->Apple());

    container.Install<RemoteConfigInstaller>();
    container.Install<AuthenticationInstaller>();
    container.Install<CloudSaveInstaller>();
    container.Bind<OnlinePopupLoader>().InterfacesAndSelf().Under<core::PopupLoader>().AsSingle();
    container.Bind<BackendStarter>().Interfaces().AsSingle();
    // Last: everything that follows the sign-in listens before the backend announces itself.
    container.SetExecutionOrder<BackendStarter>(100);
}

}  // namespace game
