#pragma once

// The backend half of sign-in.

#include "engine/base/Lifetime.h"
#include "engine/tasks/Task.h"
#include "game/Online/Authentication.h"
#include "platform/Backend/Credential.h"

#include <boost/describe/class.hpp>

#include <optional>

namespace platform {
class IBackendAuth;
}

namespace game {

/// The backend half of sign-in, over the backend's accounts. Calls that wait for the backend call
/// back on the main thread when it answers; a processor that is gone calls nobody.
class FirebaseAuthenticationProcessor final : public IAuthenticationProcessor {
public:
    explicit FirebaseAuthenticationProcessor(platform::IBackendAuth& auth) : _auth(auth) {}

    void LinkWithProvider(const OnProviderSignInStateChanged& ev, ProcessorCallback onComplete) override;
    void UnlinkWithProvider(ProviderType type, ProcessorCallback onComplete) override;
    void AuthenticateWithAnonymous(std::function<void(const std::string&)> onSuccess,
                                   std::function<void()> onError) override;
    bool IsLinked(ProviderType type) const override;
    void SignInWithProvider(const OnProviderSignInStateChanged& ev, ProcessorCallback onComplete) override;
    bool HasLinkedProviders() const override;

    /// The backend's name for a provider; throws `std::invalid_argument` for one it lacks.
    static const char* ProviderIdOf(ProviderType type);
    static platform::Credential GetCredential(const OnProviderSignInStateChanged& ev);

private:
    engine::Task<> Anonymous(std::function<void(const std::string&)> onSuccess,
                             std::function<void()> onError);
    engine::Task<> Link(platform::Credential credential, ProviderType type, ProcessorCallback onComplete);
    engine::Task<> Unlink(std::string providerId, ProviderType type, ProcessorCallback onComplete);
    engine::Task<> SignIn(platform::Credential credential, ProviderType type, ProcessorCallback onComplete);
    std::string CurrentUserId() const;

    platform::IBackendAuth& _auth;
    engine::Lifetime _tasks;

    BOOST_DESCRIBE_CLASS(FirebaseAuthenticationProcessor, (IAuthenticationProcessor), (), (), ())
};

}  // namespace game
