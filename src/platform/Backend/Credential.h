#pragma once

// Sign-in credentials as the local backend takes them.

#include <string>

namespace platform {

/// How the local backend names the providers in a user's provider list.
namespace ProviderId {
/// The backend's own entry, first in every user's list; it is never a linked platform account.
inline constexpr const char* Backend = "firebase";
inline constexpr const char* GameServices = "game-services";
inline constexpr const char* Apple = "apple";
}  // namespace ProviderId

/// What a platform sign-in handed out, for the backend to check before it links or signs in: a
/// game-services server access code, or an Apple identity token with the raw nonce of its request
/// and its authorisation code. Credentials are short-lived and used once; they are never logged or
/// written down, and nothing here prints them.
struct Credential {
    std::string ProviderId;
    std::string Token;
    std::string RawNonce;
    std::string AuthorizationCode;

    static Credential GameServices(std::string serverAccessCode) {
        return {ProviderId::GameServices, std::move(serverAccessCode), {}, {}};
    }
    static Credential Apple(std::string identityToken, std::string rawNonce, std::string authorizationCode) {
        return {ProviderId::Apple, std::move(identityToken), std::move(rawNonce),
                std::move(authorizationCode)};
    }
    /// Has a provider and a token; says nothing of whether the backend will accept it.
    bool IsValid() const { return !ProviderId.empty() && !Token.empty(); }
};

}  // namespace platform
