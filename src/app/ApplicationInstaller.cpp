/*
 * Fills the project context's container with objects that already exist: the engine's systems,
 * parts of the application and the local platform services. Engine types are bound under their own
 * type, while each platform class is bound under its interface, so code that resolves the
 * interface does not depend on the local class. The system and service references come from the
 * struct given to the constructor, and the rest is read from the application in it, so all the
 * systems must have been added before the installer is made.
 */
#include "app/ApplicationInstaller.h"

#include "core/SaveGame/SaveGameIO.h"
#include "engine/assets/Assets.h"
#include "engine/di/Container.h"
#include "engine/host/Application.h"
#include "engine/tasks/Time.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Interface.h"
#include "platform/Attribution.h"
#include "platform/Clipboard.h"
#include "platform/CrashReporter.h"
#include "platform/HostedAnalytics.h"
#include "platform/LocalNotifications.h"
#include "platform/LocalRewardedVideo.h"
#include "platform/Ping.h"
#include "platform/SystemLinks.h"

namespace app {

void ApplicationInstaller::Install(engine::Container& container) {
    auto& application = _services.application;
    container.Bind<engine::Time>().Self().FromInstance(_services.time);
    container.Bind<engine::Tweens>().Self().FromInstance(_services.tweens);
    container.Bind<engine::Assets>().Self().FromInstance(application.Assets());
    container.Bind<engine::Input>().Self().FromInstance(application.Input());
    container.Bind<engine::ui::Interface>().Self().FromInstance(application.Ui());
    container.Bind<engine::Preferences>().Self().FromInstance(application.Preferences());
    container.Bind<platform::LocalAnalytics>().Under<platform::IHostedAnalytics>().FromInstance(
        _services.analytics);
    container.Bind<platform::LocalCrashReporter>().Under<platform::ICrashReporter>().FromInstance(
        _services.crashReporter);
    // Where the save lives, and the names its key and IV are derived from.
    auto& preferences = application.Preferences();
    const auto& settings = application.Settings();
    // Filled by position: data folder, the three names, version, then the writer of preferences.
    // The names must stay in the order company, product, identifier and keep their values, because
    // a different name gives a different key and existing saves would no longer match it.
    container.Bind<core::SaveGameEnvironment>().Self().FromInstance(
        std::make_shared<core::SaveGameEnvironment>(
            core::SaveGameEnvironment{application.DataFolder(),
                                      {settings.Company(), settings.Product(), settings.Identifier()},
                                      settings.Version(),
                                      [&preferences](std::string_view key, std::string_view value) {
                                          // Writes through a reference into the application, so
                                          // the environment must not be used once the application
                                          // is gone.
                                          preferences.SetString(key, value);
                                      }}));
    container.Bind<platform::IcmpPing>().Under<platform::IPing>().FromInstance(_services.ping);
    container.Bind<platform::LocalRewardedVideo>().Under<platform::IRewardedVideo>().FromInstance(
        _services.rewardedVideo);
    container.Bind<platform::LocalNotifications>().Under<platform::ILocalNotifications>().FromInstance(
        _services.notifications);
    container.Bind<platform::LocalAttribution>().Under<platform::IAttribution>().FromInstance(
        _services.attribution);
    container.Bind<platform::LocalSocialSdk>().Under<platform::ISocialSdk>().FromInstance(_services.social);
    container.Bind<platform::LocalSystemLinks>().Under<platform::ISystemLinks>().FromInstance(
        _services.links);
    container.Bind<platform::LocalClipboard>().Under<platform::IClipboard>().FromInstance(
        _services.clipboard);
    // Binds a copy made at install time: a later change to the application's own settings does not
    // show here. The options below are copied the same way.
    container.Bind<engine::Settings>().Self().FromInstance(std::make_shared<engine::Settings>(settings));
    // What the command line named: the backend file and the device's account, for the online
    // features that a context may install.
    container.Bind<engine::Options>().Self().FromInstance(
        std::make_shared<engine::Options>(application.Options()));
}

}  // namespace app
