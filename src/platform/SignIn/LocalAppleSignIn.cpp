#include "platform/SignIn/LocalAppleSignIn.h"

#include "platform/Backend/BackendStore.h"
#include "platform/Backend/Credential.h"
#include "platform/Backend/Grants.h"
#include "platform/Backend/Scripted.h"
#include "platform/Backend/SecureRandom.h"
#include "platform/Backend/Sql.h"

#include "engine/base/Hash.h"
#include "engine/base/Log.h"
#include "engine/tasks/Time.h"

#include <fmt/format.h>

namespace platform {
namespace {

using Outcome = ServiceScript::Outcome;

constexpr std::size_t AuthorizationCodeLength = 32;

AppleError ErrorFor(Outcome outcome) {
    if (outcome == Outcome::Cancel) return {AppleErrorCode::Canceled, "The user canceled the sign-in."};
    return {AppleErrorCode::Failed, "The sign-in failed."};
}

}  // namespace

LocalAppleSignIn::LocalAppleSignIn(std::string accountName, std::shared_ptr<BackendStore> store,
                                   engine::Time& time, ServiceScript* script)
    : _accountName(std::move(accountName)), _store(std::move(store)), _time(time), _script(script) {}

std::string LocalAppleSignIn::UserId(std::string_view accountName) {
    return fmt::format("apple.{}", engine::Hash128Hex(fmt::format("apple:{}", accountName)));
}

void LocalAppleSignIn::Update() {
    // An answer may start another call, whose answer waits for the next update.
    auto answers = std::exchange(_answers, {});
    for (auto& answer : answers) answer();
}

void LocalAppleSignIn::GetCredentialState(std::string userId,
                                          std::function<void(AppleCredentialState)> onState,
                                          std::function<void(AppleError)> onError) {
    const auto outcome = detail::Decide(_script, CredentialStateStep);
    auto query = [](LocalAppleSignIn& self, std::string userId, Outcome outcome,
                    std::function<void(AppleCredentialState)> onState,
                    std::function<void(AppleError)> onError) -> engine::Task<> {
        if (outcome == Outcome::Stall) co_await self._time.WaitUntil([] { return false; });
        if (outcome != Outcome::Normal) {
            self.Deliver([onError, error = ErrorFor(outcome)] { onError(error); });
            co_return;
        }
        const bool ours = !self._accountName.empty() && userId == UserId(self._accountName);
        bool authorized = false;
        try {
            auto work = [store = self._store, userId] {
                SqlTransaction read(*store, SqlTransaction::Kind::Read);
                auto known = read.Prepare("SELECT 1 FROM apple_authorizations WHERE user_id = ?1");
                known.Bind(1, userId);
                return known.Step();
            };
            if (ours) authorized = co_await self._time.RunOnWorker(work);
        } catch (const std::exception& error) {
            engine::log::Warning("[AppleSignIn] the credential state could not be read: {}", error.what());
            self.Deliver([onError] {
                onError({AppleErrorCode::Failed, "The credential state is unavailable."});
            });
            co_return;
        }
        const auto state = authorized ? AppleCredentialState::Authorized : AppleCredentialState::NotFound;
        self.Deliver([onState, state] { onState(state); });
    };
    query(*this, std::move(userId), outcome, std::move(onState), std::move(onError))
        .Start(_lifetime, "Apple sign-in");
}

void LocalAppleSignIn::LoginWithAppleId(AppleLoginOptions options, std::string nonce,
                                        std::function<void(AppleIdCredential)> onSuccess,
                                        std::function<void(AppleError)> onError) {
    const auto outcome = detail::Decide(_script, LoginStep);
    auto login = [](LocalAppleSignIn& self, AppleLoginOptions options, std::string nonce, Outcome outcome,
                    std::function<void(AppleIdCredential)> onSuccess,
                    std::function<void(AppleError)> onError) -> engine::Task<> {
        if (outcome == Outcome::Stall) co_await self._time.WaitUntil([] { return false; });
        co_await self._time.NextFrame();  // the player answers the sheet
        if (self._accountName.empty() && outcome == Outcome::Normal) outcome = Outcome::Cancel;
        if (outcome != Outcome::Normal) {
            self.Deliver([onError, error = ErrorFor(outcome)] { onError(error); });
            co_return;
        }
        const std::int64_t nowMs = self._time.Clock().WallClockMs();
        const std::string account = self._accountName;
        try {
            auto work = [store = self._store, account, options, nonce, nowMs] {
                AppleIdCredential credential;
                credential.UserId = UserId(account);
                SqlTransaction write(*store, SqlTransaction::Kind::Write);
                const bool first =
                    write
                        .Prepare(
                            "INSERT INTO apple_authorizations (user_id, account) VALUES (?1, ?2)"
                            " ON CONFLICT (user_id) DO NOTHING")
                        .Bind(1, credential.UserId)
                        .Bind(2, account)
                        .Run() > 0;
                const Grant grant{ProviderId::Apple, credential.UserId, account};
                credential.IdentityToken =
                    IssueGrant(write, ProviderId::Apple, grant, nonce, nowMs, TokenLifetimeMs);
                write.Commit();
                credential.AuthorizationCode = SecureRandomString(AuthorizationCodeLength);
                if (first && options.IncludeEmail)
                    credential.Email =
                        engine::Hash128Hex(credential.UserId).substr(0, 12) + "@privaterelay.example.com";
                if (first && options.IncludeFullName)
                    credential.FullName = AppleFullName{account, "", "", ""};
                return credential;
            };
            auto credential = co_await self._time.RunOnWorker(work);
            self.Deliver([onSuccess, credential] { onSuccess(credential); });
        } catch (const std::exception& error) {
            engine::log::Warning("[AppleSignIn] the sign-in failed: {}", error.what());
            self.Deliver([onError] { onError({AppleErrorCode::Failed, "The sign-in failed."}); });
        }
    };
    login(*this, options, std::move(nonce), outcome, std::move(onSuccess), std::move(onError))
        .Start(_lifetime, "Apple sign-in");
}

}  // namespace platform
