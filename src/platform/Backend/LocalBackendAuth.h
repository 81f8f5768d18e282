#pragma once

// Accounts kept in the local backend file.

#include "platform/Backend/IBackendAuth.h"
#include "platform/Backend/ServiceScript.h"

#include <filesystem>
#include <memory>

namespace engine {
class Time;
}

namespace platform {

class BackendStore;

/// Accounts in the local backend file. The device's signed-in user is kept as its id alone in
/// `backend/user.json` of the data folder: no token or session secret is written down. A user id
/// that the backend file does not know (another file, a fresh one) counts as nobody signed in.
/// Every credential is checked and used up by the backend before it links or signs in.
class LocalBackendAuth final : public IBackendAuth {
public:
    static constexpr const char* SignInAnonymouslyStep = "auth.signInAnonymously";
    static constexpr const char* LinkStep = "auth.link";
    static constexpr const char* UnlinkStep = "auth.unlink";
    static constexpr const char* SignInWithCredentialStep = "auth.signInWithCredential";

    /// Reads the device's signed-in user from the data folder at once.
    LocalBackendAuth(std::shared_ptr<BackendStore> store, std::filesystem::path dataFolder,
                     engine::Time& time, ServiceScript* script = nullptr);

    std::optional<BackendUser> CurrentUser() const override { return _current; }
    engine::Task<BackendUser> SignInAnonymously() override;
    engine::Task<BackendUser> LinkWithCredential(Credential credential) override;
    engine::Task<BackendUser> Unlink(std::string providerId) override;
    engine::Task<BackendUser> SignInWithCredential(Credential credential) override;
    void SignOut() override;

private:
    std::string CurrentIdOrThrow() const;
    void Become(std::optional<BackendUser> user);

    std::shared_ptr<BackendStore> _store;
    std::filesystem::path _sessionFile;
    engine::Time& _time;
    ServiceScript* _script;
    std::optional<BackendUser> _current;
};

}  // namespace platform
