#pragma once

// The sign-in's shared types: provider kinds, results and events.

#include "engine/rx/Subject.h"

#include <boost/describe/class.hpp>

#include <functional>
#include <string>

namespace game {

/// The platform accounts that can be linked to the backend account. Never stored.
enum class ProviderType { GooglePlayGames = 0, Apple = 1 };
const char* ToString(ProviderType type);

/// What a platform sign-in reported. The token, nonce and code are credentials: never log them.
struct OnProviderSignInStateChanged {
    OnProviderSignInStateChanged(bool isSignedIn, ProviderType providerType, std::string accessToken = {},
                                 std::string rawNonce = {}, std::string authorizationCode = {})
        : IsSignedIn(isSignedIn),
          AccessToken(std::move(accessToken)),
          Type(providerType),
          RawNonce(std::move(rawNonce)),
          AuthorizationCode(std::move(authorizationCode)) {}

    bool IsSignedIn;
    std::string AccessToken;
    ProviderType Type;
    std::string RawNonce;
    std::string AuthorizationCode;

    bool HasAccessToken() const { return !AccessToken.empty(); }
};

/// What the backend made of a link, a sign-in or an unlink. After an unlink, `Authenticated` means
/// the provider is still linked.
struct OnAuthenticationProcessorResult {
    bool Authenticated = false;
    std::string UserId;
    ProviderType Type = ProviderType::GooglePlayGames;
};

using ProviderCallback = std::function<void(const OnProviderSignInStateChanged&)>;
using ProcessorCallback = std::function<void(const OnAuthenticationProcessorResult&)>;

class IAuthenticationEvents {
public:
    virtual ~IAuthenticationEvents() = default;
    /// At the end of every sign-in, provider start, link and unlink.
    virtual engine::Subject<>& OnAuthenticationChanged() = 0;
};

class AuthenticationEvents final : public IAuthenticationEvents {
public:
    engine::Subject<>& OnAuthenticationChanged() override { return _changed; }

private:
    engine::Subject<> _changed;

    BOOST_DESCRIBE_CLASS(AuthenticationEvents, (IAuthenticationEvents), (), (), ())
};

class IAuthenticationService {
public:
    virtual ~IAuthenticationService() = default;
    virtual bool IsAuthenticated() const = 0;
    virtual bool IsProcessing() const = 0;
    virtual bool IsSignedIn(ProviderType type) const = 0;
    /// The callback (may be empty) hears the platform sign-in as soon as it answers.
    virtual void LinkWithProvider(ProviderType type, ProviderCallback callback) = 0;
    virtual void UnlinkWithProvider(ProviderType type) = 0;
    virtual bool HasLinkedProviders() const = 0;
    virtual bool IsLinked(ProviderType type) const = 0;
};

/// The backend account. Each call invokes exactly one of its callbacks once, on the main thread,
/// possibly before it returns; none after the processor is gone.
class IAuthenticationProcessor {
public:
    virtual ~IAuthenticationProcessor() = default;
    virtual void LinkWithProvider(const OnProviderSignInStateChanged& ev, ProcessorCallback onComplete) = 0;
    virtual void UnlinkWithProvider(ProviderType type, ProcessorCallback onComplete) = 0;
    virtual void AuthenticateWithAnonymous(std::function<void(const std::string&)> onSuccess,
                                           std::function<void()> onError) = 0;
    virtual bool IsLinked(ProviderType type) const = 0;
    virtual void SignInWithProvider(const OnProviderSignInStateChanged& ev, ProcessorCallback onComplete) = 0;
    virtual bool HasLinkedProviders() const = 0;
};

/// A platform account on this device. Every callback is invoked once, on the main thread.
class IAuthenticationProvider {
public:
    virtual ~IAuthenticationProvider() = default;
    virtual bool IsLinkedIn() const = 0;
    virtual void Link(ProviderCallback callback) = 0;
    virtual void Unlink(ProviderCallback callback) = 0;
    virtual void StartProvider(ProviderCallback callback) = 0;
    virtual ProviderType Type() const = 0;
    virtual void RequestAccessCode(bool forceRefresh, ProviderCallback callback) = 0;
};

}  // namespace game
