#pragma once

// Backend accounts, as the game signs in and out.

#include "platform/Backend/Credential.h"

#include "engine/tasks/Task.h"

#include <optional>
#include <string>
#include <vector>

namespace platform {

/// A backend account as the device sees it.
struct BackendUser {
    std::string Id;
    /// The display name of its first linked platform account; empty for an anonymous user.
    std::string DisplayName;
    /// `ProviderId::Backend` first, then the linked providers.
    std::vector<std::string> ProviderIds;

    bool HasProvider(std::string_view providerId) const {
        for (const auto& id : ProviderIds)
            if (id == providerId) return true;
        return false;
    }
};

/// The backend's accounts, from one device: who is signed in here, and the calls that change it.
/// Each device keeps its own signed-in user across launches. Calls complete on the main thread, in
/// a frame's task phase; a failed call throws `BackendError` into the task that awaits it.
class IBackendAuth {
public:
    virtual ~IBackendAuth() = default;

    /// The signed-in user, as of the last call that completed; none until one signs in.
    virtual std::optional<BackendUser> CurrentUser() const = 0;

    /// Signs in as a new anonymous user.
    virtual engine::Task<BackendUser> SignInAnonymously() = 0;
    /// Links a platform account to the signed-in user. When another user owns it, fails with
    /// `CredentialAlreadyInUse` and an updated credential that signs in as that user.
    virtual engine::Task<BackendUser> LinkWithCredential(Credential credential) = 0;
    /// Drops a provider from the signed-in user.
    virtual engine::Task<BackendUser> Unlink(std::string providerId) = 0;
    /// Signs in as the user who owns the platform account, making one when nobody does.
    virtual engine::Task<BackendUser> SignInWithCredential(Credential credential) = 0;
    /// Forgets the signed-in user on this device; the account stays in the backend.
    virtual void SignOut() = 0;
};

}  // namespace platform
