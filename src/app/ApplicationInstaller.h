#pragma once

// The installer of the application's services into the project context.

#include "engine/di/Context.h"

namespace engine {
class Application;
class Time;
class Tweens;
}  // namespace engine

namespace platform {
class LocalAnalytics;
class LocalCrashReporter;
class IcmpPing;
class LocalRewardedVideo;
class LocalNotifications;
class LocalAttribution;
class LocalSocialSdk;
class LocalSystemLinks;
class LocalClipboard;
}  // namespace platform

namespace app {

/// What the composition root makes before any context: the engine's systems and the local
/// platform services. The application keeps them.
struct ApplicationServices {
    engine::Application& application;
    engine::Time& time;
    engine::Tweens& tweens;
    platform::LocalAnalytics& analytics;
    platform::LocalCrashReporter& crashReporter;
    platform::IcmpPing& ping;
    platform::LocalRewardedVideo& rewardedVideo;
    platform::LocalNotifications& notifications;
    platform::LocalSystemLinks& links;
    platform::LocalClipboard& clipboard;
    platform::LocalAttribution& attribution;
    platform::LocalSocialSdk& social;
};

/// Binds the application's services into the project context, each under what the game asks for.
class ApplicationInstaller final : public engine::InstallerComponent {
public:
    explicit ApplicationInstaller(ApplicationServices services) : _services(services) {}
    void Install(engine::Container& container) override;

private:
    ApplicationServices _services;
};

}  // namespace app
