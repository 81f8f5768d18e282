/*
 * Binds the services of remote configuration, sign-in and cloud save as single instances. Those
 * that work by listening are marked `NonLazy`, because they must exist before the events they
 * react to.
 */
#include "game/Online/OnlineInstallers.h"

#include "core/DiExtensions/AppStateHandler.h"
#include "core/Popups/IPopupService.h"
#include "engine/di/Container.h"
#include "engine/host/Preferences.h"
#include "engine/scene/World.h"
#include "engine/tasks/Time.h"
#include "game/Online/AuthenticationService.h"
#include "game/Online/CloudSaveUpdater.h"
#include "game/Online/FirebaseAuthenticationProcessor.h"
#include "game/Online/FirebaseService.h"
#include "game/Online/RemoteConfig.h"
#include "platform/Backend/IBackendAuth.h"
#include "platform/Backend/IBackendDatabase.h"
#include "platform/CrashReporter.h"
#include "platform/HostedAnalytics.h"
#include "platform/SignIn/IAppleSignIn.h"
#include "platform/SignIn/IGameServicesSignIn.h"

namespace game {

void RemoteConfigInstaller::Install(engine::Container& container) {
    container.Bind<RemoteConfigInMemoryRepository>().InterfacesAndSelf().AsSingle();
    container.Bind<RemoteConfigEvents>().InterfacesAndSelf().AsSingle();
    // Nobody has to call the fetcher: it acts on the backend's announcement, so without `NonLazy`
    // it might not be created in time to fetch.
    container.Bind<RemoteConfigFetcherService>().InterfacesAndSelf().AsSingle().NonLazy();
}

void AuthenticationInstaller::Install(engine::Container& container) {
    container.Bind<AuthenticationEvents>().Interfaces().AsSingle();
    // Bound by interface alone, so dependents ask for `IAuthenticationProcessor` and not for the
    // concrete class.
    container.Bind<FirebaseAuthenticationProcessor>().Interfaces().AsSingle();
    container.Bind<AuthenticationService>().Interfaces().AsSingle().NonLazy();
    container.Bind<AppleAuthenticationRepository>().Self().AsSingle();
}

void CloudSaveInstaller::Install(engine::Container& container) {
    // Bound as itself too, since members such as `IsSettled` and `SetRestart` are not overrides of
    // an interface.
    container.Bind<CloudSaveUpdater>().InterfacesAndSelf().AsSingle().NonLazy();
}

}  // namespace game
