/*
 * Signs the player in with Google Play Games or Sign in with Apple and reports the outcome through
 * a `ProviderCallback`. The Google Play Games provider runs coroutines that sign in and then fetch
 * a server access code, while the Apple provider hands callbacks to a manager whose `Update` it
 * calls in the input phase once `Initialize` has run. Apple's id and profile live in the save,
 * whereas the Google Play Games flag is held in memory and starts false.
 */
#include "game/Online/AuthenticationProviders.h"

#include "engine/base/Hash.h"
#include "engine/base/Log.h"
#include "engine/scene/World.h"
#include "platform/Backend/SecureRandom.h"
#include "platform/SignIn/IAppleSignIn.h"
#include "platform/SignIn/IGameServicesSignIn.h"

#include <array>
#include <stdexcept>

namespace game {

namespace {
// 64 characters, so that every byte value below 64 picks one evenly.
constexpr std::string_view NonceAlphabet = "0123456789ABCDEFGHIJKLMNOPQRSTUVXYZabcdefghijklmnopqrstuvwxyz-._";

const char* ToString(platform::GameServicesStatus status) {
    switch (status) {
        case platform::GameServicesStatus::Success:
            return "Success";
        case platform::GameServicesStatus::InternalError:
            return "InternalError";
        case platform::GameServicesStatus::Canceled:
            return "Canceled";
    }
    return "Unknown";
}
const char* ToString(platform::AppleCredentialState state) {
    switch (state) {
        case platform::AppleCredentialState::Revoked:
            return "Revoked";
        case platform::AppleCredentialState::Authorized:
            return "Authorized";
        case platform::AppleCredentialState::NotFound:
            return "NotFound";
        case platform::AppleCredentialState::Transferred:
            return "Transferred";
    }
    return "Unknown";
}
const char* ToString(platform::AppleErrorCode code) {
    switch (code) {
        case platform::AppleErrorCode::Unknown:
            return "Unknown";
        case platform::AppleErrorCode::Canceled:
            return "Canceled";
        case platform::AppleErrorCode::InvalidResponse:
            return "InvalidResponse";
        case platform::AppleErrorCode::NotHandled:
            return "NotHandled";
        case platform::AppleErrorCode::Failed:
            return "Failed";
    }
    return "Unknown";
}
}  // namespace

void AppleAuthenticationRepository::SaveCredentials(const platform::AppleIdCredential& credential) {
    const platform::AppleFullName name = credential.FullName.value_or(platform::AppleFullName{});
    _commandApplier.Apply(SaveAppleCredentialsCommand(credential.Email, name.GivenName, name.MiddleName,
                                                      name.FamilyName, name.Nickname));
}

// Game services.

bool GooglePlayGamesAuthenticationProvider::IsLinkedIn() const {
    // Both must hold: the platform's own session and a successful `SignIn` by this object. Until
    // the first `SignIn` succeeds the answer is false, even if the platform already has a session.
    return _signIn.IsAuthenticated() && _isSignedIn;
}

void GooglePlayGamesAuthenticationProvider::StartProvider(ProviderCallback callback) {
    SignIn(false, std::move(callback)).Start(_tasks, "GooglePlayGamesAuthenticationProvider");
}

void GooglePlayGamesAuthenticationProvider::Link(ProviderCallback callback) {
    SignIn(true, std::move(callback)).Start(_tasks, "GooglePlayGamesAuthenticationProvider");
}

void GooglePlayGamesAuthenticationProvider::Unlink(ProviderCallback callback) {
    // Only the local flag is cleared; the platform session is not ended, and the callback runs
    // before this method returns.
    _isSignedIn = false;
    callback({false, ProviderType::GooglePlayGames});
}

void GooglePlayGamesAuthenticationProvider::RequestAccessCode(bool forceRefresh, ProviderCallback callback) {
    AccessCode(forceRefresh, std::move(callback)).Start(_tasks, "GooglePlayGamesAuthenticationProvider");
}

// Ends in one callback: directly on failure, otherwise through `AccessCode`. The callback is taken
// by value because the coroutine frame must own it across each suspension; a reference could
// dangle once the caller returns.
engine::Task<> GooglePlayGamesAuthenticationProvider::SignIn(bool interactive, ProviderCallback callback) {
    const platform::GameServicesStatus status =
        interactive ? co_await _signIn.SignInInteractively() : co_await _signIn.SignInSilently();
    engine::log::Info("[AuthenticationProvider] Google Play Games Status: {}", ToString(status));
    _isSignedIn = status == platform::GameServicesStatus::Success;
    if (!_isSignedIn) {
        callback({false, ProviderType::GooglePlayGames});
        co_return;
    }
    co_await AccessCode(false, std::move(callback));
}

engine::Task<> GooglePlayGamesAuthenticationProvider::AccessCode(bool forceRefresh,
                                                                 ProviderCallback callback) {
    engine::log::Info("[AuthenticationProvider] Requesting access code from Google Play Games");
    std::string code = co_await _signIn.RequestServerSideAccess(forceRefresh);
    // The flag is read after the wait, so an `Unlink` in the meantime turns the answer to false
    // although a code arrived. The same holds for a request made before any successful sign-in.
    callback({_isSignedIn, ProviderType::GooglePlayGames, std::move(code)});
}

// Apple.

AppleAuthenticationProvider::AppleAuthenticationProvider(ICommandApplier& commandApplier,
                                                         AppleAuthenticationRepository& repository,
                                                         platform::IAppleSignIn& manager,
                                                         engine::World& world)
    : _commandApplier(commandApplier), _repository(repository), _platform(manager), _world(world) {}

void AppleAuthenticationProvider::Initialize() {
    // A second call would subscribe `Update` twice and run it twice a frame. `Dispose` does not
    // reset the flag, so a disposed provider cannot be started again.
    if (_initialized) return;
    _initialized = true;
    _world.On(
        engine::Phase::Input, 0, [this] { _platform.Update(); }, _subscriptions);
}

// Runs from the owning service and again from the destructor, so each step must bear repeating.
// The flag falls first, so that callbacks still held by the manager leave `this` alone.
void AppleAuthenticationProvider::Dispose() {
    *_alive = false;
    _subscriptions.End();
}

bool AppleAuthenticationProvider::IsLinkedIn() const {
    // Removing the credentials writes an empty id instead of clearing the optional, so absent and
    // empty both mean unlinked.
    const auto& id = _commandApplier.Save().AppleID;
    return id && !id->empty() && _initialized;
}

void AppleAuthenticationProvider::StartProvider(ProviderCallback callback) {
    if (!IsLinkedIn()) {
        engine::log::Info(
            "[AppleAuthentication] User might have unlinked in another device, so unlinking in this device");
        Unlink(std::move(callback));
        return;
    }
    engine::log::Info("[AppleAuthentication] Start Apple Provider");
    std::weak_ptr<bool> alive = _alive;
    // `IsLinkedIn` has already shown that the id exists, which makes the dereference valid. The
    // callback is copied into both handlers, since either may be the one to answer.
    _platform.GetCredentialState(
        *_commandApplier.Save().AppleID,
        [this, alive, callback](platform::AppleCredentialState state) {
            if (!engine::IsAlive(alive)) return;
            if (state == platform::AppleCredentialState::Authorized) {
                engine::log::Info("[AppleAuthentication] Apple ID credential state is authorized.");
                callback({true, ProviderType::Apple});
                return;
            }
            // Revoked, not found and transferred all end here: the saved account is removed and
            // the caller hears false. A failed query, handled below, leaves the saved account in
            // place.
            Unlink(callback);
            engine::log::Info("[AppleAuthentication] Apple ID credential state is not authorized: {}",
                              ToString(state));
        },
        [alive, callback](const platform::AppleError& error) {
            if (!engine::IsAlive(alive)) return;
            engine::log::Info("[AppleAuthentication] Apple ID credential state error: {} {}",
                              ToString(error.Code), error.LocalizedDescription);
            callback({false, ProviderType::Apple});
        });
}

void AppleAuthenticationProvider::Unlink(ProviderCallback callback) {
    _repository.RemoveSavedCredentials();
    callback({false, ProviderType::Apple});
}

void AppleAuthenticationProvider::Link(ProviderCallback callback) {
    engine::log::Info("[AppleAuthentication] Attempting to link Apple ID");
    // The request carries only the hash and the callback later hands out the raw text, so a
    // verifier can hash that text and compare it with the nonce in the identity token. The 32
    // characters become 64 hex digits.
    std::string rawNonce = GenerateRandomString(32);
    std::string nonce = GenerateSHA256NonceFromRawNonce(rawNonce);
    std::weak_ptr<bool> alive = _alive;
    _platform.LoginWithAppleId(
        {.IncludeFullName = true, .IncludeEmail = true}, std::move(nonce),
        [this, alive, callback, rawNonce](const platform::AppleIdCredential& credential) {
            if (!engine::IsAlive(alive)) return;
            engine::log::Info("[AppleAuthentication] Apple ID login succeeded with AppleID: {}",
                              credential.UserId);
            // The save command carries the profile but not the id, so the id is written here. Both
            // come before the callback, which can then already find the account linked.
            _commandApplier.Save().AppleID = credential.UserId;
            _repository.SaveCredentials(credential);
            callback({true, ProviderType::Apple, credential.IdentityToken, rawNonce,
                      credential.AuthorizationCode});
        },
        [alive, callback](const platform::AppleError&) {
            if (!engine::IsAlive(alive)) return;
            engine::log::Warning("[AppleAuthentication] Apple ID login failed");
            callback({false, ProviderType::Apple});
        });
}

// Answers false without a token whatever the argument is, and starts no Apple request. In
// `AuthenticationService` this ends the attempt that follows a failed link.
void AppleAuthenticationProvider::RequestAccessCode(bool, ProviderCallback callback) {
    engine::log::Info(
        "[AppleAuthentication] In apple here user is already logged in, so we just return the current state");
    callback({false, ProviderType::Apple});
}

std::string AppleAuthenticationProvider::GenerateRandomString(std::ptrdiff_t length) {
    if (length <= 0) throw std::invalid_argument("Expected nonce to have positive length");
    static_assert(NonceAlphabet.size() == 64);
    std::string text;
    text.reserve(static_cast<std::size_t>(length));
    // Sixteen bytes a draw; a byte below 64 picks its character, any other is dropped.
    std::array<unsigned char, 16> bytes{};
    // Byte 10 picks 'A', 63 picks '_' and 64 is dropped. A quarter of the byte values pass, so a
    // draw yields four characters on average and 32 take about eight draws.
    while (std::ssize(text) < length) {
        platform::SecureRandomBytes(bytes);
        for (const unsigned char byte : bytes) {
            if (std::ssize(text) == length) break;
            if (byte < NonceAlphabet.size()) text.push_back(NonceAlphabet[byte]);
        }
    }
    return text;
}

std::string AppleAuthenticationProvider::GenerateSHA256NonceFromRawNonce(const std::string& rawNonce) {
    return engine::Sha256Hex(rawNonce);
}

}  // namespace game
