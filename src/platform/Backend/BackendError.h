#pragma once

// How calls of the local backend fail.

#include "platform/Backend/Credential.h"

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace platform {

enum class BackendErrorCode {
    Failed,                  // the backend could not do it (a broken file, an injected failure)
    Cancelled,               // the call was cancelled before it did anything
    PermissionDenied,        // a path outside the signed-in user's own `users/<uid>`, or no user
    InvalidPath,             // an empty segment, a forbidden character, a path too long
    InvalidData,             // a value that is not JSON, or has a key the tree cannot hold
    InvalidCredential,       // unknown, used, expired, of another provider, or a nonce that does not match
    CredentialAlreadyInUse,  // the account-link error: another user owns that platform account
    ProviderAlreadyLinked,   // the user already has another account of that provider
    NoSuchProvider,          // unlinking a provider the user has not linked
    NoCurrentUser,
};

std::string_view ToString(BackendErrorCode code);

/// How a call of the local backend fails. Awaiting a failed call throws it.
class BackendError : public std::runtime_error {
public:
    BackendError(BackendErrorCode code, const std::string& message,
                 std::optional<Credential> updatedCredential = std::nullopt)
        : std::runtime_error(std::string(ToString(code)) + ": " + message),
          _code(code),
          _updatedCredential(std::move(updatedCredential)) {}

    BackendErrorCode Code() const { return _code; }
    /// With `CredentialAlreadyInUse`: a fresh credential that signs in as the user who owns the
    /// platform account (the one in the refused link has been used up).
    const std::optional<Credential>& UpdatedCredential() const { return _updatedCredential; }

private:
    BackendErrorCode _code;
    std::optional<Credential> _updatedCredential;
};

}  // namespace platform
