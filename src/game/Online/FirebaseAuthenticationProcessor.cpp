/*
 * Runs the account operations against `_auth` and hands each outcome to the caller's callback. The
 * public operations build their credential or provider id and settle the case of a missing or
 * existing user at once, inside the call; what must wait for the backend goes to a private
 * coroutine started on `_tasks`. In each coroutine a `BackendError` leaves `user` empty, and that
 * decides which outcome is reported. `Link` can pass its callback on to `SignIn` when an Apple
 * credential already belongs to an account. No user is kept here: `_auth` is asked each time.
 */
#include "game/Online/FirebaseAuthenticationProcessor.h"

#include "engine/base/Log.h"
#include "platform/Backend/BackendError.h"
#include "platform/Backend/IBackendAuth.h"

#include <stdexcept>

namespace game {

namespace {
constexpr const char* Tag = "[FirebaseAuthentication]";
constexpr const char* Owner = "FirebaseAuthenticationProcessor";

// Mostly picks the log text, since a cancelled call is reported like a failed one. `Link` is the
// exception: there a cancelled Apple attempt skips the recovery by a second sign-in.
bool IsCancel(const platform::BackendError& error) {
    return error.Code() == platform::BackendErrorCode::Cancelled;
}
}  // namespace

const char* ToString(ProviderType type) {
    switch (type) {
        case ProviderType::GooglePlayGames:
            return "GooglePlayGames";
        case ProviderType::Apple:
            return "Apple";
    }
    // Reached for a value outside the enumerators, such as one cast from an integer. Unlike
    // `ProviderIdOf`, this gives a placeholder name and does not throw.
    return "Unknown";
}

const char* FirebaseAuthenticationProcessor::ProviderIdOf(ProviderType type) {
    switch (type) {
        case ProviderType::GooglePlayGames:
            return platform::ProviderId::GameServices;
        case ProviderType::Apple:
            return platform::ProviderId::Apple;
    }
    throw std::invalid_argument(std::to_string(static_cast<int>(type)) + " is not supported");
}

// Apple needs the nonce and authorization code beside its token; game services need the token
// alone. An unsupported type throws straight to the caller of `LinkWithProvider` or
// `SignInWithProvider`, before a task starts, and `onComplete` is then not called.
platform::Credential FirebaseAuthenticationProcessor::GetCredential(const OnProviderSignInStateChanged& ev) {
    switch (ev.Type) {
        case ProviderType::Apple:
            return platform::Credential::Apple(ev.AccessToken, ev.RawNonce, ev.AuthorizationCode);
        case ProviderType::GooglePlayGames:
            return platform::Credential::GameServices(ev.AccessToken);
    }
    throw std::invalid_argument(std::to_string(static_cast<int>(ev.Type)) + " is not supported");
}

// Empty when nobody is signed in. The failure branches report this id so that the caller learns
// which account is still current after the attempt.
std::string FirebaseAuthenticationProcessor::CurrentUserId() const {
    const auto user = _auth.CurrentUser();
    return user ? user->Id : std::string();
}

bool FirebaseAuthenticationProcessor::IsLinked(ProviderType type) const {
    // Looked up before the user, so an unsupported type throws even when nobody is signed in.
    const char* id = ProviderIdOf(type);
    const auto user = _auth.CurrentUser();
    return user && user->HasProvider(id);
}

// The backend's own provider id does not count as a link: a user with just `Backend` gives false,
// one with `Backend` and `Apple` gives true.
bool FirebaseAuthenticationProcessor::HasLinkedProviders() const {
    const auto user = _auth.CurrentUser();
    if (!user) return false;
    for (const auto& id : user->ProviderIds)
        if (id != platform::ProviderId::Backend) return true;
    return false;
}

void FirebaseAuthenticationProcessor::AuthenticateWithAnonymous(
    std::function<void(const std::string&)> onSuccess, std::function<void()> onError) {
    // A user who is already signed in is kept, whether anonymous or linked, and `onSuccess` then
    // runs before this call returns. Callers must be ready for both an immediate and a later
    // answer.
    if (const auto user = _auth.CurrentUser()) {
        onSuccess(user->Id);
        return;
    }
    Anonymous(std::move(onSuccess), std::move(onError)).Start(_tasks, Owner);
}

engine::Task<> FirebaseAuthenticationProcessor::Anonymous(std::function<void(const std::string&)> onSuccess,
                                                          std::function<void()> onError) {
    // Stays empty through either catch block, so both kinds of failure meet at the one check below
    // and `onError` runs once.
    std::optional<platform::BackendUser> user;
    try {
        user = co_await _auth.SignInAnonymously();
    } catch (const platform::BackendError& error) {
        if (IsCancel(error))
            engine::log::Warning("{} SignInAnonymouslyAsync was canceled.", Tag);
        else
            engine::log::Warning("{} SignInAnonymouslyAsync encountered an error: {}", Tag, error.what());
    } catch (const std::exception& error) {
        engine::log::Error("{} {}", Tag, error.what());
    }
    if (!user) {
        onError();
        co_return;
    }
    engine::log::Info("{} User signed in successfully: {} ({})", Tag, user->DisplayName, user->Id);
    onSuccess(user->Id);
}

void FirebaseAuthenticationProcessor::LinkWithProvider(const OnProviderSignInStateChanged& ev,
                                                       ProcessorCallback onComplete) {
    platform::Credential credential = GetCredential(ev);
    if (!_auth.CurrentUser()) {
        engine::log::Warning("{} LinkWithProvider: Firebase user is null.", Tag);
        onComplete({false, {}, ev.Type});
        return;
    }
    // The coroutine takes its arguments by value: `ev` is the caller's reference and may be gone
    // by the time the backend answers.
    Link(std::move(credential), ev.Type, std::move(onComplete)).Start(_tasks, Owner);
}

// Ends in one of three ways: linked, failed with the current user's id, or, for Apple, a sign-in
// to the account that already holds the credential. In the last case the reported id can differ
// from the user who asked for the link.
engine::Task<> FirebaseAuthenticationProcessor::Link(platform::Credential credential, ProviderType type,
                                                     ProcessorCallback onComplete) {
    std::optional<platform::BackendUser> user;
    // Carries the credential out of the catch block, because C++ does not allow `co_await` inside
    // a handler. The original credential was moved into the link call and cannot be used again.
    std::optional<platform::Credential> recovery;
    try {
        user = co_await _auth.LinkWithCredential(std::move(credential));
    } catch (const platform::BackendError& error) {
        if (IsCancel(error)) {
            engine::log::Warning("{} LinkWithCredentialAsync was canceled.", Tag);
        } else if (type == ProviderType::Apple) {
            engine::log::Warning(
                "{} AppleID has already an account, trying to SignIn again to firebase. Exception:{}", Tag,
                error.what());
            engine::log::Warning("{} AppleID has already an account - trying to SignIn again to firebase",
                                 Tag);
            // Recovery needs both this error code and a valid credential from the error; the
            // pointer-like value is tested before it is read. Any other Apple failure except a
            // cancel ends here with an empty user id.
            if (error.Code() == platform::BackendErrorCode::CredentialAlreadyInUse &&
                error.UpdatedCredential() && error.UpdatedCredential()->IsValid())
                recovery = *error.UpdatedCredential();
            else {
                onComplete({false, {}, ProviderType::Apple});
                co_return;
            }
        } else {
            engine::log::Warning("{} LinkWithCredentialAsync encountered an error: {}", Tag, error.what());
        }
    }
    if (recovery) {
        engine::log::Warning("{} Signing in AGAIN with Firebase.", Tag);
        // `SignIn` now owns the callback and reports the outcome, so this coroutine must return
        // without calling it.
        co_await SignIn(std::move(*recovery), ProviderType::Apple, std::move(onComplete));
        co_return;
    }
    if (!user) {
        onComplete({false, CurrentUserId(), type});
        co_return;
    }
    engine::log::Info("{} Credentials successfully linked to Firebase user: {} ({})", Tag, user->DisplayName,
                      user->Id);
    onComplete({true, user->Id, type});
}

void FirebaseAuthenticationProcessor::UnlinkWithProvider(ProviderType type, ProcessorCallback onComplete) {
    std::string providerId = ProviderIdOf(type);
    if (!_auth.CurrentUser()) {
        engine::log::Warning("{} UnlinkWithProvider: Firebase user is null.", Tag);
        onComplete({true, {}, type});
        return;
    }
    Unlink(std::move(providerId), type, std::move(onComplete)).Start(_tasks, Owner);
}

// The flag runs opposite to that of `Link` and `SignIn`: false means the provider was removed,
// true means the unlink did not go through.
engine::Task<> FirebaseAuthenticationProcessor::Unlink(std::string providerId, ProviderType type,
                                                       ProcessorCallback onComplete) {
    std::optional<platform::BackendUser> user;
    try {
        user = co_await _auth.Unlink(std::move(providerId));
    } catch (const platform::BackendError& error) {
        if (IsCancel(error))
            engine::log::Warning("{} UnlinkAsync was canceled.", Tag);
        else
            engine::log::Warning("{} UnlinkAsync encountered an error: {}", Tag, error.what());
    }
    if (!user) {
        onComplete({true, CurrentUserId(), type});
        co_return;
    }
    engine::log::Info("{} Credentials successfully unlinked from user: {} ({})", Tag, user->DisplayName,
                      user->Id);
    onComplete({false, user->Id, type});
}

void FirebaseAuthenticationProcessor::SignInWithProvider(const OnProviderSignInStateChanged& ev,
                                                         ProcessorCallback onComplete) {
    platform::Credential credential = GetCredential(ev);
    // A user must already be present, so an anonymous or earlier sign-in has to come first. `Link`
    // makes the same check before it can reach `SignIn`.
    if (!_auth.CurrentUser()) {
        engine::log::Warning("{} SignInWithProvider: Firebase user is null.", Tag);
        onComplete({false, {}, ev.Type});
        return;
    }
    SignIn(std::move(credential), ev.Type, std::move(onComplete)).Start(_tasks, Owner);
}

engine::Task<> FirebaseAuthenticationProcessor::SignIn(platform::Credential credential, ProviderType type,
                                                       ProcessorCallback onComplete) {
    std::optional<platform::BackendUser> user;
    try {
        user = co_await _auth.SignInWithCredential(std::move(credential));
    } catch (const platform::BackendError& error) {
        if (IsCancel(error))
            engine::log::Warning("{} SignInAndRetrieveDataWithCredentialAsync was canceled.", Tag);
        else
            engine::log::Warning("{} SignInAndRetrieveDataWithCredentialAsync encountered an error: {}", Tag,
                                 error.what());
    }
    if (!user) {
        onComplete({false, CurrentUserId(), type});
        co_return;
    }
    engine::log::Info("{} User signed in successfully: {} ({})", Tag, user->DisplayName, user->Id);
    // The id comes from the returned user, not from the one current before the call, as signing in
    // can switch accounts.
    onComplete({true, user->Id, type});
}

}  // namespace game
