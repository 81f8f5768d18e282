#pragma once

// Sign in with Apple on this machine, by account name.

#include "platform/Backend/ServiceScript.h"
#include "platform/SignIn/IAppleSignIn.h"

#include "engine/base/Lifetime.h"

#include <memory>
#include <vector>

namespace engine {
class Time;
}

namespace platform {

class BackendStore;

/// The Apple account of this device is the account name it was started with, like the game-services
/// one. Which accounts have signed in to the game is recorded in the backend file, with the
/// identity tokens handed out (as hashes, each with the hash of its nonce, for ten minutes, to be
/// used once); nothing is written to the data folder.
class LocalAppleSignIn final : public IAppleSignIn {
public:
    static constexpr const char* CredentialStateStep = "apple.credentialState";
    static constexpr const char* LoginStep = "apple.login";
    static constexpr std::int64_t TokenLifetimeMs = 10 * 60 * 1000;

    /// An empty `accountName` is a device without an Apple account: a login is cancelled.
    LocalAppleSignIn(std::string accountName, std::shared_ptr<BackendStore> store, engine::Time& time,
                     ServiceScript* script = nullptr);

    void Update() override;
    void GetCredentialState(std::string userId, std::function<void(AppleCredentialState)> onState,
                            std::function<void(AppleError)> onError) override;
    void LoginWithAppleId(AppleLoginOptions options, std::string nonce,
                          std::function<void(AppleIdCredential)> onSuccess,
                          std::function<void(AppleError)> onError) override;

    /// The Apple user id of an account name.
    static std::string UserId(std::string_view accountName);

private:
    void Deliver(std::function<void()> answer) { _answers.push_back(std::move(answer)); }

    std::string _accountName;
    std::shared_ptr<BackendStore> _store;
    engine::Time& _time;
    ServiceScript* _script;
    std::vector<std::function<void()>> _answers;
    engine::Lifetime _lifetime;  // last: the calls in flight end before the rest goes
};

}  // namespace platform
