#pragma once

// Sign in with Apple, as the game calls it.

#include <functional>
#include <optional>
#include <string>

namespace platform {

enum class AppleCredentialState { Revoked, Authorized, NotFound, Transferred };

enum class AppleErrorCode {
    Unknown = 1000,
    Canceled = 1001,
    InvalidResponse = 1002,
    NotHandled = 1003,
    Failed = 1004
};

struct AppleError {
    AppleErrorCode Code = AppleErrorCode::Unknown;
    std::string LocalizedDescription;
};

struct AppleFullName {
    std::string GivenName;
    std::string MiddleName;
    std::string FamilyName;
    std::string Nickname;
};

/// What a successful Sign in with Apple delivers. The e-mail address and the full name come only
/// at an account's first sign-in to the game, and only when they were asked for.
struct AppleIdCredential {
    std::string UserId;
    /// The identity token and the authorisation code, as UTF-8 text. Never log or store them.
    std::string IdentityToken;
    std::string AuthorizationCode;
    std::optional<std::string> Email;
    std::optional<AppleFullName> FullName;
};

struct AppleLoginOptions {
    bool IncludeFullName = false;
    bool IncludeEmail = false;
};

/// Sign in with Apple on this device. Answers are held until `Update`, which the game calls once
/// per frame on the main thread; each call gets exactly one of its callbacks, unless the manager
/// goes first, in which case it gets none.
class IAppleSignIn {
public:
    virtual ~IAppleSignIn() = default;

    virtual void Update() = 0;
    /// Whether `userId` may still sign in to the game from this device.
    virtual void GetCredentialState(std::string userId, std::function<void(AppleCredentialState)> onState,
                                    std::function<void(AppleError)> onError) = 0;
    /// Asks the player to sign in. `nonce` is the SHA-256 (hex) of a raw nonce that the backend will
    /// want to see with the identity token.
    virtual void LoginWithAppleId(AppleLoginOptions options, std::string nonce,
                                  std::function<void(AppleIdCredential)> onSuccess,
                                  std::function<void(AppleError)> onError) = 0;
};

}  // namespace platform
