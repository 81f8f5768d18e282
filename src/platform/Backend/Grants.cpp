/*
 * Issues, redeems and withdraws one-time tokens in the `grants` table. The functions run inside
 * the caller's transaction and never commit, so issuing or using up a token takes effect only when
 * the caller commits, together with its other changes.
 */
#include "platform/Backend/Grants.h"

#include "platform/Backend/SecureRandom.h"

#include "engine/base/Hash.h"

namespace platform {
namespace {
constexpr std::size_t TokenLength = 43;  // about 256 bits
}

std::string IssueGrant(SqlTransaction& transaction, std::string_view provider, const Grant& account,
                       std::string_view nonceHash, std::int64_t nowMs, std::int64_t lifetimeMs) {
    // Clears out expired rows, using the same boundary as `ConsumeGrant`: a token issued at 1000
    // for 500 ms is accepted at 1499 and refused at 1500.
    transaction.Prepare("DELETE FROM grants WHERE expires_ms <= ?1").Bind(1, nowMs).Run();
    std::string token = SecureRandomString(TokenLength);
    transaction
        .Prepare(
            "INSERT INTO grants (token_hash, provider, account, display_name, nonce_hash, expires_ms)"
            " VALUES (?1, ?2, ?3, ?4, ?5, ?6)")
        .Bind(1, engine::Sha256Hex(token))
        .Bind(2, provider)
        .Bind(3, account.Account)
        .Bind(4, account.DisplayName)
        .Bind(5, nonceHash)
        .Bind(6, nowMs + lifetimeMs)
        .Run();
    return token;
}

std::optional<Grant> ConsumeGrant(SqlTransaction& transaction, const Credential& credential,
                                  std::int64_t nowMs) {
    if (!credential.IsValid()) return std::nullopt;
    const std::string tokenHash = engine::Sha256Hex(credential.Token);
    Grant grant;
    std::string nonceHash;
    {
        // The inner scope finalises the query before the row it read is deleted.
        auto query = transaction.Prepare(
            "SELECT provider, account, display_name, nonce_hash FROM grants"
            " WHERE token_hash = ?1 AND expires_ms > ?2");
        query.Bind(1, tokenHash).Bind(2, nowMs);
        if (!query.Step()) return std::nullopt;
        grant = Grant{query.Text(0), query.Text(1), query.Text(2)};
        nonceHash = query.Text(3);
    }
    if (grant.Provider != credential.ProviderId) return std::nullopt;
    // An Apple grant stored without a nonce hash can never be redeemed, since no computed hash
    // equals the empty text.
    const bool needsNonce = !nonceHash.empty() || credential.ProviderId == ProviderId::Apple;
    if (needsNonce && (credential.RawNonce.empty() || engine::Sha256Hex(credential.RawNonce) != nonceHash))
        return std::nullopt;
    // Reached only after all checks have passed. If the caller rolls back later, the row returns
    // and the token can be used again.
    transaction.Prepare("DELETE FROM grants WHERE token_hash = ?1").Bind(1, tokenHash).Run();
    return grant;
}

void RevokeGrants(SqlTransaction& transaction, std::string_view provider, std::string_view account) {
    transaction.Prepare("DELETE FROM grants WHERE provider = ?1 AND account = ?2")
        .Bind(1, provider)
        .Bind(2, account)
        .Run();
}

}  // namespace platform
