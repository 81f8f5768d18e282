/*
 * Keeps one device's signed-in user and runs the account calls against the shared store. Each
 * asynchronous call settles its scripted outcome, awaits `BeforeWork`, then runs one write
 * transaction on a worker and passes the resulting user to `Become`, which updates `_current` and
 * the session file. An error thrown by the work skips `Become`, so the device keeps the user it
 * had. The session file holds only the user's id; names and providers are read from the store
 * again at launch. `SignOut` goes straight to `Become` and leaves the store alone.
 */
#include "platform/Backend/LocalBackendAuth.h"

#include "platform/Backend/BackendError.h"
#include "platform/Backend/BackendStore.h"
#include "platform/Backend/Grants.h"
#include "platform/Backend/Scripted.h"
#include "platform/Backend/SecureRandom.h"
#include "platform/Backend/Sql.h"

#include "engine/base/AtomicFile.h"
#include "engine/base/Hash.h"
#include "engine/base/Log.h"
#include "engine/tasks/Time.h"

#include <nlohmann/json.hpp>

namespace platform {
namespace {

using Kind = SqlTransaction::Kind;

constexpr std::size_t UserIdLength = 28;
constexpr std::string_view UserIdAlphabet = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
// 300,000 ms, counted from the time of the refused link.
constexpr std::int64_t UpdatedCredentialLifetimeMs = 5 * 60 * 1000;

std::optional<BackendUser> LoadUser(SqlTransaction& transaction, const std::string& uid) {
    BackendUser user;
    {
        auto query = transaction.Prepare("SELECT uid, display_name FROM users WHERE uid = ?1");
        query.Bind(1, uid);
        if (!query.Step()) return std::nullopt;
        user.Id = query.Text(0);
        user.DisplayName = query.Text(1);
    }
    // This entry is added by hand and not read from `links`, which puts it ahead of the sorted
    // providers.
    user.ProviderIds.push_back(ProviderId::Backend);
    auto links = transaction.Prepare("SELECT provider FROM links WHERE uid = ?1 ORDER BY provider");
    links.Bind(1, uid);
    while (links.Step()) user.ProviderIds.push_back(links.Text(0));
    return user;
}

// For users that must exist: a missing row becomes `NoCurrentUser`, as when the session names a
// user the store no longer has.
BackendUser LoadExisting(SqlTransaction& transaction, const std::string& uid) {
    auto user = LoadUser(transaction, uid);
    if (!user)
        throw BackendError(BackendErrorCode::NoCurrentUser, "the signed-in user is not in the backend");
    return *user;
}

std::string CreateUser(SqlTransaction& transaction, std::string_view displayName, std::int64_t nowMs) {
    std::string uid = SecureRandomString(UserIdLength, UserIdAlphabet);
    transaction.Prepare("INSERT INTO users (uid, display_name, created_ms) VALUES (?1, ?2, ?3)")
        .Bind(1, uid)
        .Bind(2, displayName)
        .Bind(3, nowMs)
        .Run();
    return uid;
}

std::optional<std::string> OwnerOf(SqlTransaction& transaction, const Grant& grant) {
    auto query = transaction.Prepare("SELECT uid FROM links WHERE provider = ?1 AND account = ?2");
    query.Bind(1, grant.Provider).Bind(2, grant.Account);
    // One step is enough, because `links` is unique on provider and account.
    if (!query.Step()) return std::nullopt;
    return query.Text(0);
}

void AddLink(SqlTransaction& transaction, const std::string& uid, const Grant& grant) {
    transaction.Prepare("INSERT INTO links (uid, provider, account) VALUES (?1, ?2, ?3)")
        .Bind(1, uid)
        .Bind(2, grant.Provider)
        .Bind(3, grant.Account)
        .Run();
    // Fills the name only while it is empty, so the first linked account that has one decides it.
    // A user named "Ann" by one provider stays "Ann" after linking an account called "Bob".
    transaction.Prepare("UPDATE users SET display_name = ?2 WHERE uid = ?1 AND display_name = ''")
        .Bind(1, uid)
        .Bind(2, grant.DisplayName)
        .Run();
}

Grant CheckCredential(SqlTransaction& transaction, const Credential& credential, std::int64_t nowMs) {
    auto grant = ConsumeGrant(transaction, credential, nowMs);
    if (!grant) throw BackendError(BackendErrorCode::InvalidCredential, "the credential was refused");
    return *grant;
}

std::optional<std::string> ReadSession(const std::filesystem::path& file) {
    auto text = engine::ReadWholeFile(file, 64 * 1024);
    if (!text) return std::nullopt;
    // With exceptions off, broken text gives a discarded value, which fails `is_object()` below
    // and so counts as nobody signed in.
    auto json = nlohmann::json::parse(*text, nullptr, false);
    if (!json.is_object() || !json.contains("uid") || !json["uid"].is_string()) {
        engine::log::Warning("[Backend] {} does not hold a user; nobody is signed in", file.string());
        return std::nullopt;
    }
    return json["uid"].get<std::string>();
}

}  // namespace

LocalBackendAuth::LocalBackendAuth(std::shared_ptr<BackendStore> store, std::filesystem::path dataFolder,
                                   engine::Time& time, ServiceScript* script)
    : _store(std::move(store)),
      _sessionFile(dataFolder / "backend" / "user.json"),
      _time(time),
      _script(script) {
    if (auto uid = ReadSession(_sessionFile)) {
        try {
            // If the read throws, `_current` stays empty but the session file is kept, so a later
            // launch can try again.
            SqlTransaction read(*_store, Kind::Read);
            _current = LoadUser(read, *uid);
        } catch (const BackendError& error) {
            engine::log::Error("[Backend] the signed-in user could not be read: {}", error.what());
        }
        if (!_current) engine::log::Info("[Backend] the backend file does not know this device's user");
    }
}

std::string LocalBackendAuth::CurrentIdOrThrow() const {
    if (!_current) throw BackendError(BackendErrorCode::NoCurrentUser, "nobody is signed in on this device");
    return _current->Id;
}

// Changes memory first, then the file. A failed write is only logged: the user stays signed in for
// this run, but the next launch goes by whatever the file then holds.
void LocalBackendAuth::Become(std::optional<BackendUser> user) {
    _current = std::move(user);
    std::error_code ignored;
    if (!_current) {
        std::filesystem::remove(_sessionFile, ignored);
        return;
    }
    std::filesystem::create_directories(_sessionFile.parent_path(), ignored);
    std::string error;
    if (!engine::WriteFileAtomically(_sessionFile, nlohmann::json{{"uid", _current->Id}}.dump(), &error))
        engine::log::Error("[Backend] the signed-in user could not be kept: {}", error);
}

engine::Task<BackendUser> LocalBackendAuth::SignInAnonymously() {
    const auto outcome = detail::Decide(_script, SignInAnonymouslyStep);
    co_await detail::BeforeWork(_time, outcome, SignInAnonymouslyStep);
    const std::int64_t nowMs = _time.Clock().WallClockMs();
    // The work captures values and a shared pointer to the store, not `this`, so the worker thread
    // touches neither `_current` nor the clock.
    auto work = [store = _store, nowMs, outcome] {
        SqlTransaction write(*store, Kind::Write);
        const auto uid = CreateUser(write, "", nowMs);
        auto user = LoadExisting(write, uid);
        // The injected failure comes after the inserts and before `Commit`, so it also exercises
        // the rollback: no new user remains.
        if (outcome == ServiceScript::Outcome::Fail) detail::InjectedFailure(SignInAnonymouslyStep);
        write.Commit();
        return user;
    };
    auto user = co_await _time.RunOnWorker(work);
    Become(user);
    co_return user;
}

engine::Task<BackendUser> LocalBackendAuth::LinkWithCredential(Credential credential) {
    // Taken before the first suspension, so the link goes to the user who was signed in when the
    // call began.
    const std::string uid = CurrentIdOrThrow();
    const auto outcome = detail::Decide(_script, LinkStep);
    co_await detail::BeforeWork(_time, outcome, LinkStep);
    const std::int64_t nowMs = _time.Clock().WallClockMs();
    auto work = [store = _store, uid, credential, nowMs, outcome] {
        SqlTransaction write(*store, Kind::Write);
        const Grant grant = CheckCredential(write, credential, nowMs);
        const auto owner = OwnerOf(write, grant);
        // Three cases follow from the owner: another user means refusal with a fresh credential,
        // this user means nothing to add, and no owner means a new link. Checking and linking
        // share one write transaction, so no other device can claim the account in between.
        if (owner && *owner != uid) {
            // The credential is used up; the caller gets a fresh one for the owner instead.
            Credential updated = credential;
            // The new token is bound to the same nonce, and `updated` still carries the raw one,
            // so the pair passes `ConsumeGrant`. An Apple credential would be refused without it.
            updated.Token =
                IssueGrant(write, grant.Provider, grant,
                           credential.RawNonce.empty() ? "" : engine::Sha256Hex(credential.RawNonce), nowMs,
                           UpdatedCredentialLifetimeMs);
            if (outcome == ServiceScript::Outcome::Fail) detail::InjectedFailure(LinkStep);
            // Must commit before throwing. A rollback would erase the token just issued, leaving
            // the caller with a useless credential, and would bring the spent one back.
            write.Commit();
            throw BackendError(BackendErrorCode::CredentialAlreadyInUse,
                               "another user has linked that account", std::move(updated));
        }
        auto user = LoadExisting(write, uid);
        if (!owner) {
            // Checked here to give a precise error; the table's primary key would otherwise reject
            // the insert as a plain `Failed`. The throw rolls back, so the credential remains
            // unused.
            if (user.HasProvider(grant.Provider))
                throw BackendError(BackendErrorCode::ProviderAlreadyLinked,
                                   "the user has another account of that provider");
            AddLink(write, uid, grant);
            // Read again because `AddLink` changed the provider list and perhaps the name.
            user = LoadExisting(write, uid);
        }
        if (outcome == ServiceScript::Outcome::Fail) detail::InjectedFailure(LinkStep);
        write.Commit();
        return user;
    };
    auto user = co_await _time.RunOnWorker(work);
    Become(user);
    co_return user;
}

engine::Task<BackendUser> LocalBackendAuth::Unlink(std::string providerId) {
    const std::string uid = CurrentIdOrThrow();
    const auto outcome = detail::Decide(_script, UnlinkStep);
    co_await detail::BeforeWork(_time, outcome, UnlinkStep);
    auto work = [store = _store, uid, providerId, outcome] {
        SqlTransaction write(*store, Kind::Write);
        // Called only for its check, so a missing user is reported as `NoCurrentUser` and not as
        // an unlinked provider.
        LoadExisting(write, uid);
        const int removed = write.Prepare("DELETE FROM links WHERE uid = ?1 AND provider = ?2")
                                .Bind(1, uid)
                                .Bind(2, providerId)
                                .Run();
        // Also the answer when the same provider is unlinked twice. A successful unlink removes
        // only the `links` row and leaves the display name as it was.
        if (removed == 0) throw BackendError(BackendErrorCode::NoSuchProvider, "that provider is not linked");
        auto user = LoadExisting(write, uid);
        if (outcome == ServiceScript::Outcome::Fail) detail::InjectedFailure(UnlinkStep);
        write.Commit();
        return user;
    };
    auto user = co_await _time.RunOnWorker(work);
    Become(user);
    co_return user;
}

engine::Task<BackendUser> LocalBackendAuth::SignInWithCredential(Credential credential) {
    const auto outcome = detail::Decide(_script, SignInWithCredentialStep);
    co_await detail::BeforeWork(_time, outcome, SignInWithCredentialStep);
    const std::int64_t nowMs = _time.Clock().WallClockMs();
    auto work = [store = _store, credential, nowMs, outcome] {
        SqlTransaction write(*store, Kind::Write);
        const Grant grant = CheckCredential(write, credential, nowMs);
        // Lookup and creation share one write transaction, so two devices signing in with the same
        // new account end up as one user: the second finds the link made by the first.
        auto uid = OwnerOf(write, grant);
        if (!uid) {
            uid = CreateUser(write, grant.DisplayName, nowMs);
            AddLink(write, *uid, grant);
        }
        auto user = LoadExisting(write, *uid);
        if (outcome == ServiceScript::Outcome::Fail) detail::InjectedFailure(SignInWithCredentialStep);
        write.Commit();
        return user;
    };
    auto user = co_await _time.RunOnWorker(work);
    Become(user);
    co_return user;
}

void LocalBackendAuth::SignOut() { Become(std::nullopt); }

}  // namespace platform
