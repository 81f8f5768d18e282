#pragma once

// The sign-in service: the anonymous account and the linked platform accounts.

#include "engine/base/Lifetime.h"
#include "engine/di/Lifecycle.h"
#include "engine/tasks/Task.h"
#include "game/Online/Authentication.h"
#include "game/Online/AuthenticationProviders.h"
#include "game/SaveGame/SaveCommands.h"

#include <boost/describe/class.hpp>

#include <map>
#include <memory>

namespace engine {
class Time;
class World;
}  // namespace engine
namespace platform {
class ICrashReporter;
class IHostedAnalytics;
}  // namespace platform

namespace game {

class IFirebaseEvents;

class AuthenticatedUserIdWriteCommand final : public ForceCommand {
public:
    explicit AuthenticatedUserIdWriteCommand(std::string userId) : UserId(std::move(userId)) {}
    void Execute() override { Save().AuthenticationUserID = UserId; }
    std::string UserId;
};

/// Gives the player a backend account without asking: signs in anonymously once the backend suite
/// is ready (retrying after 2, 4, ... 64 s of game time), then starts the platform sign-in of every
/// linked account. Links and unlinks on request; the end of each process is `OnAuthenticationChanged`.
/// Every user id it learns also names the player to the crash reporter and the analytics, where
/// those are given.
class AuthenticationService final : public IAuthenticationService,
                                    public engine::IInitializable,
                                    public engine::IDisposable {
public:
    AuthenticationService(IAuthenticationEvents& events, IAuthenticationProcessor& processor,
                          ICommandApplier& commandApplier, IFirebaseEvents& firebaseEvents,
                          AppleAuthenticationRepository& appleRepository,
                          platform::IGameServicesSignIn& gameServices, platform::IAppleSignIn& apple,
                          engine::World& world, engine::Time& time, platform::ICrashReporter* crashReporter,
                          platform::IHostedAnalytics* analytics);
    ~AuthenticationService() override;

    void Initialize() override;
    void Dispose() override;

    bool IsAuthenticated() const override { return _isAuthenticated; }
    bool IsProcessing() const override { return _isProcessing; }
    bool IsSignedIn(ProviderType type) const override;
    void LinkWithProvider(ProviderType type, ProviderCallback callback) override;
    void UnlinkWithProvider(ProviderType type) override;
    bool HasLinkedProviders() const override { return _processor.HasLinkedProviders(); }
    bool IsLinked(ProviderType type) const override { return _processor.IsLinked(type); }

    int RetryCount() const { return _retryCount; }

private:
    void AuthenticateAnonymous();
    engine::Task<> RetryAfter(double seconds);
    void StartProviders();
    void OnSignInState(const OnProviderSignInStateChanged& ev);
    void OnLinkResult(const OnAuthenticationProcessorResult& result);
    void UnlinkFromProcessor(ProviderType type);
    void SaveUserId(const std::string& userId);
    void Finish();
    IAuthenticationProvider& Provider(ProviderType type);

    IAuthenticationEvents& _events;
    IAuthenticationProcessor& _processor;
    ICommandApplier& _commandApplier;
    IFirebaseEvents& _firebaseEvents;
    engine::Time& _time;
    platform::ICrashReporter* _crashReporter;
    platform::IHostedAnalytics* _analytics;
    std::map<ProviderType, std::unique_ptr<IAuthenticationProvider>> _providers;
    AppleAuthenticationProvider* _apple = nullptr;
    int _retryCount = 0;
    bool _isAuthenticated = false;
    bool _isProcessing = false;
    engine::Lifetime _subscriptions;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);

    BOOST_DESCRIBE_CLASS(AuthenticationService,
                         (IAuthenticationService, engine::IInitializable, engine::IDisposable), (), (), ())
};

}  // namespace game
