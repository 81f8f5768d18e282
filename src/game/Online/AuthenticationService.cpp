/*
 * Keeps the player signed in to the backend: an anonymous sign-in comes first, then the linked
 * platform accounts are started and their answers go to the processor. `OnSignInState` decides
 * whether an answer links, unlinks or simply ends the process, and a failed link falls back to
 * signing in with a fresh access code. These paths close in `Finish`, which publishes the change,
 * while a failed anonymous sign-in waits and tries again. Callbacks given to providers and the
 * processor are guarded by a flag that `Dispose` clears.
 */
#include "game/Online/AuthenticationService.h"

#include "engine/base/Log.h"
#include "engine/tasks/Time.h"
#include "game/Online/FirebaseService.h"
#include "platform/CrashReporter.h"
#include "platform/HostedAnalytics.h"

#include <algorithm>
#include <stdexcept>

namespace game {

namespace {
constexpr const char* Tag = "[ServiceAuthentication]";

/// Wraps a callback so that it does nothing once its service is gone.
template <typename... Args, typename F>
std::function<void(Args...)> Guarded(const std::shared_ptr<bool>& alive, F f) {
    std::weak_ptr<bool> token = alive;
    return [token, f = std::move(f)](Args... args) {
        if (engine::IsAlive(token)) f(std::forward<Args>(args)...);
    };
}
}  // namespace

AuthenticationService::AuthenticationService(
    IAuthenticationEvents& events, IAuthenticationProcessor& processor, ICommandApplier& commandApplier,
    IFirebaseEvents& firebaseEvents, AppleAuthenticationRepository& appleRepository,
    platform::IGameServicesSignIn& gameServices, platform::IAppleSignIn& apple, engine::World& world,
    engine::Time& time, platform::ICrashReporter* crashReporter, platform::IHostedAnalytics* analytics)
    : _events(events),
      _processor(processor),
      _commandApplier(commandApplier),
      _firebaseEvents(firebaseEvents),
      _time(time),
      _crashReporter(crashReporter),
      _analytics(analytics) {
    _providers[ProviderType::GooglePlayGames] =
        std::make_unique<GooglePlayGamesAuthenticationProvider>(gameServices);
    auto appleProvider =
        std::make_unique<AppleAuthenticationProvider>(commandApplier, appleRepository, apple, world);
    // The map owns the provider but knows it only by its interface, so this pointer is kept for
    // `Initialize` and `Dispose`. It must be taken before the move, which leaves the local pointer
    // null.
    _apple = appleProvider.get();
    _apple->Initialize();
    _providers[ProviderType::Apple] = std::move(appleProvider);
}

AuthenticationService::~AuthenticationService() { Dispose(); }

void AuthenticationService::Initialize() {
    _firebaseEvents.OnFirebaseInitialized().Subscribe(_subscriptions,
                                                      [this](engine::Unit) { AuthenticateAnonymous(); });
}

// The flag falls first, so an answer that arrives while the rest shuts down is already dropped.
// The destructor calls this again, so each step must bear repeating.
void AuthenticationService::Dispose() {
    *_alive = false;
    _subscriptions.End();
    if (_apple) _apple->Dispose();
}

IAuthenticationProvider& AuthenticationService::Provider(ProviderType type) {
    const auto found = _providers.find(type);
    if (found == _providers.end())
        throw std::invalid_argument(std::string(ToString(type)) + " is not supported");
    return *found->second;
}

bool AuthenticationService::IsSignedIn(ProviderType type) const {
    const auto found = _providers.find(type);
    // The device and the backend must agree: a link known to just one of them counts as not signed
    // in. An unsupported type gives false here, whereas `Provider` throws.
    return found != _providers.end() && found->second->IsLinkedIn() && _processor.IsLinked(type);
}

void AuthenticationService::AuthenticateAnonymous() {
    engine::log::Info("{} Start Processor Authentication", Tag);
    // Stays true through failed attempts and the waits between them; only `Finish` clears it.
    _isProcessing = true;
    _processor.AuthenticateWithAnonymous(
        Guarded<const std::string&>(_alive,
                                    [this](const std::string& userId) {
                                        engine::log::Info(
                                            "{} Processor Anonymous Authentication "
                                            "Success user id: {}",
                                            Tag, userId);
                                        SaveUserId(userId);
                                        _isAuthenticated = true;
                                        if (_processor.HasLinkedProviders())
                                            StartProviders();
                                        else
                                            Finish();
                                    }),
        Guarded<>(_alive, [this] {
            engine::log::Info("{} Processor Authentication Failed. Try again later.", Tag);
            ++_retryCount;
            // The count rises before it is used, so the third failure waits 1 << 3 = 8 s. The cap
            // applies to the exponent: the seventh still waits 64 s, while `RetryCount` goes on
            // counting.
            const double wait = 1 << std::min(6, _retryCount);
            RetryAfter(wait).Start(_subscriptions, "AuthenticationService");
        }));
}

engine::Task<> AuthenticationService::RetryAfter(double seconds) {
    co_await _time.Delay(seconds);
    AuthenticateAnonymous();
}

void AuthenticationService::StartProviders() {
    engine::log::Info("{} Start Authentication Providers", Tag);
    bool started = false;
    for (auto& [type, provider] : _providers) {
        if (!_processor.IsLinked(type)) continue;
        started = true;
        // The answer can come inside this call, as when Apple finds no saved id, so nothing it
        // triggers may change `_providers` during the loop. Each started provider reaches `Finish`
        // on its own, so two linked accounts publish two changes.
        provider->StartProvider(Guarded<const OnProviderSignInStateChanged&>(
            _alive, [this](const auto& ev) { OnSignInState(ev); }));
    }
    // A backend account whose links are all of kinds this device cannot start still ends its start.
    if (!started) Finish();
}

void AuthenticationService::OnSignInState(const OnProviderSignInStateChanged& ev) {
    if (ev.IsSignedIn && ev.HasAccessToken()) {
        engine::log::Info("{} Link provider {} to processor", Tag, ToString(ev.Type));
        _processor.LinkWithProvider(ev, Guarded<const OnAuthenticationProcessorResult&>(
                                            _alive, [this](const auto& result) { OnLinkResult(result); }));
        return;
    }
    engine::log::Info("{} Provider {} failed to initialize", Tag, ToString(ev.Type));
    // An authorised Apple account is reported at start without a token, so it comes this way and
    // its backend link is left as it is.
    if (ev.IsSignedIn) {
        engine::log::Info("{}Provider {} did not return access token", Tag, ToString(ev.Type));
        Finish();
        return;
    }
    engine::log::Info("{} Provider {} is not signed in", Tag, ToString(ev.Type));
    UnlinkFromProcessor(ev.Type);
}

void AuthenticationService::OnLinkResult(const OnAuthenticationProcessorResult& result) {
    if (result.Authenticated) {
        engine::log::Info("{} Processor linked with provider {}", Tag, ToString(result.Type));
        SaveUserId(result.UserId);
        Finish();
        return;
    }
    engine::log::Warning("{} Processor failed to link with provider, trying to sign in", Tag);
    // When the link is refused, the processor signs in with the provider's account instead, which
    // may bring another user id. `true` asks for a fresh code, not the one just used. Apple
    // answers false to this request, so its attempt ends in the first `Finish` below.
    Provider(result.Type)
        .RequestAccessCode(
            true, Guarded<const OnProviderSignInStateChanged&>(_alive, [this](const auto& record) {
                if (!record.IsSignedIn || !record.HasAccessToken()) {
                    engine::log::Warning("{} Provider {} failed to return access token ", Tag,
                                         ToString(record.Type));
                    Finish();
                    return;
                }
                engine::log::Info("{} Provider Access Token Received {}", Tag, ToString(record.Type));
                _processor.SignInWithProvider(
                    record,
                    Guarded<const OnAuthenticationProcessorResult&>(_alive, [this](const auto& signedIn) {
                        if (signedIn.Authenticated) {
                            engine::log::Info("{} Processor signed in with provider {}", Tag,
                                              ToString(signedIn.Type));
                            SaveUserId(signedIn.UserId);
                        } else {
                            engine::log::Warning("{} Processor failed to sign in with provider {}", Tag,
                                                 ToString(signedIn.Type));
                        }
                        Finish();
                    }));
            }));
}

void AuthenticationService::UnlinkFromProcessor(ProviderType type) {
    engine::log::Info("{} Unlink provider {} from processor", Tag, ToString(type));
    _processor.UnlinkWithProvider(
        type, Guarded<const OnAuthenticationProcessorResult&>(_alive, [this](const auto& result) {
            // For an unlink the flag is read the other way round: `Authenticated` still set counts
            // as a failure, and only a cleared flag leads to saving the returned user id.
            if (result.Authenticated) {
                engine::log::Warning("{} Processor failed to unlink with provider {}", Tag,
                                     ToString(result.Type));
            } else {
                engine::log::Info("{} Processor unlinked with provider {}", Tag, ToString(result.Type));
                SaveUserId(result.UserId);
            }
            Finish();
        }));
}

void AuthenticationService::UnlinkWithProvider(ProviderType type) {
    engine::log::Info("{} Unlink: {}", Tag, ToString(type));
    // The device forgets the account first, then the backend drops the link. The provider's answer
    // is ignored because both providers report false from `Unlink`.
    Provider(type).Unlink(Guarded<const OnProviderSignInStateChanged&>(
        _alive, [this, type](const OnProviderSignInStateChanged&) { UnlinkFromProcessor(type); }));
}

void AuthenticationService::LinkWithProvider(ProviderType type, ProviderCallback callback) {
    engine::log::Info("{} Link: {}", Tag, ToString(type));
    // Looked up before the flag is set, so an unsupported type throws without leaving the service
    // marked as processing.
    IAuthenticationProvider& provider = Provider(type);
    _isProcessing = true;
    provider.Link(Guarded<const OnProviderSignInStateChanged&>(
        _alive, [this, callback = std::move(callback)](const OnProviderSignInStateChanged& ev) {
            // The caller's callback gets the provider's answer, not the backend's result, which
            // may still be pending; that one is announced by `OnAuthenticationChanged`. An empty
            // callback is allowed.
            OnSignInState(ev);
            if (callback) callback(ev);
        }));
}

void AuthenticationService::SaveUserId(const std::string& userId) {
    // A result without a user (an unlink with nobody signed in) names no one.
    if (userId.empty()) return;
    // Both reporters are optional and are told of each non-empty id, while the save is written
    // only when the id differs.
    if (_crashReporter) _crashReporter->SetUserId(userId);
    if (_analytics) _analytics->SetUserId(userId);
    if (_commandApplier.Save().AuthenticationUserID != userId)
        _commandApplier.Apply(AuthenticatedUserIdWriteCommand(userId));
}

void AuthenticationService::Finish() {
    // Cleared before publishing, so a listener that asks `IsProcessing` gets false.
    _isProcessing = false;
    _events.OnAuthenticationChanged().Publish();
}

}  // namespace game
