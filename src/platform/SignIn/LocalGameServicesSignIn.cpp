/*
 * Signs a device in by account name and issues server access codes from the backend store. Silent
 * and interactive sign-in share one coroutine, whose success sets the flag that a request for
 * server access checks, so a code asked for before any sign-in comes back empty. An interactive
 * success also writes the name to a small JSON file, and a silent attempt succeeds only when that
 * file holds the same name. An optional script can stall, fail or cancel either step.
 */
#include "platform/SignIn/LocalGameServicesSignIn.h"

#include "platform/Backend/BackendStore.h"
#include "platform/Backend/Credential.h"
#include "platform/Backend/Grants.h"
#include "platform/Backend/Scripted.h"
#include "platform/Backend/Sql.h"

#include "engine/base/AtomicFile.h"
#include "engine/base/Hash.h"
#include "engine/base/Log.h"
#include "engine/tasks/Time.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

namespace platform {

using Outcome = ServiceScript::Outcome;

LocalGameServicesSignIn::LocalGameServicesSignIn(std::string accountName, std::shared_ptr<BackendStore> store,
                                                 std::filesystem::path dataFolder, engine::Time& time,
                                                 ServiceScript* script)
    : _accountName(std::move(accountName)),
      _store(std::move(store)),
      _memoryFile(dataFolder / "sign-in" / "game-services.json"),
      _time(time),
      _script(script) {}

// The id is a hash of the prefixed name and nothing else, so changing the prefix or the format
// would give each existing account a new id.
std::string LocalGameServicesSignIn::PlayerId(std::string_view accountName) {
    return fmt::format("g{}", engine::Hash128Hex(fmt::format("game-services:{}", accountName)));
}

bool LocalGameServicesSignIn::Remembered() const {
    auto text = engine::ReadWholeFile(_memoryFile, 64 * 1024);
    if (!text) return false;
    // With exceptions turned off, malformed text parses to a discarded value, which is not an
    // object and so counts as not remembered.
    const auto json = nlohmann::json::parse(*text, nullptr, false);
    return json.is_object() && json.value("account", std::string()) == _accountName;
}

engine::Task<GameServicesStatus> LocalGameServicesSignIn::SignInSilently() { return SignIn(false); }
engine::Task<GameServicesStatus> LocalGameServicesSignIn::SignInInteractively() { return SignIn(true); }

engine::Task<GameServicesStatus> LocalGameServicesSignIn::SignIn(bool interactive) {
    const auto outcome = detail::Decide(_script, SignInStep);
    // The condition never becomes true, so the coroutine stays suspended here, like a service that
    // does not answer.
    if (outcome == Outcome::Stall) co_await _time.WaitUntil([] { return false; });
    co_await _time.NextFrame();  // the platform answers later, never inside the call
    if (outcome == Outcome::Fail) co_return GameServicesStatus::InternalError;
    // A scripted failure is tested first, so it gives InternalError even when the account name is
    // empty.
    if (outcome == Outcome::Cancel || _accountName.empty()) co_return GameServicesStatus::Canceled;
    if (!interactive && !Remembered()) co_return GameServicesStatus::Canceled;
    _authenticated = true;
    if (interactive) {
        // A folder that could not be made shows up as a failed write below. Either way the sign-in
        // itself still succeeds.
        std::error_code ignored;
        std::filesystem::create_directories(_memoryFile.parent_path(), ignored);
        std::string error;
        if (!engine::WriteFileAtomically(_memoryFile, nlohmann::json{{"account", _accountName}}.dump(),
                                         &error))
            engine::log::Warning("[GameServices] the sign-in could not be remembered: {}", error);
    }
    co_return GameServicesStatus::Success;
}

engine::Task<std::string> LocalGameServicesSignIn::RequestServerSideAccess(bool forceRefresh) {
    const auto outcome = detail::Decide(_script, ServerAccessStep);
    if (outcome == Outcome::Stall) co_await _time.WaitUntil([] { return false; });
    if (!_authenticated || outcome == Outcome::Cancel) co_return std::string();
    const std::int64_t nowMs = _time.Clock().WallClockMs();
    const Grant account{ProviderId::GameServices, PlayerId(_accountName), _accountName};
    try {
        // The work captures copies and not `this`; its own shared pointer keeps the store alive
        // while a worker runs it.
        auto work = [store = _store, account, forceRefresh, nowMs, outcome] {
            SqlTransaction write(*store, SqlTransaction::Kind::Write);
            // Revoking and issuing share one transaction, and an injected failure comes before the
            // commit.
            if (forceRefresh) RevokeGrants(write, account.Provider, account.Account);
            std::string code = IssueGrant(write, account.Provider, account, "", nowMs, CodeLifetimeMs);
            if (outcome == Outcome::Fail) detail::InjectedFailure(ServerAccessStep);
            write.Commit();
            return code;
        };
        auto result = co_await _time.RunOnWorker(work);
        co_return result;
    } catch (const std::exception& error) {
        engine::log::Warning("[GameServices] no server access: {}", error.what());
    }
    co_return std::string();
}

}  // namespace platform
