#pragma once

// The platform accounts behind accepted credentials.

#include "platform/Backend/Credential.h"
#include "platform/Backend/Sql.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

/// The platform account behind a credential that the backend accepted.
struct Grant {
    std::string Provider;
    std::string Account;
    std::string DisplayName;
};

/// Hands out a credential for a platform account: returns the token, and keeps only its hash.
/// `nonceHash` is the SHA-256 (hex) that the raw nonce of the request must match; empty for none.
std::string IssueGrant(SqlTransaction& transaction, std::string_view provider, const Grant& account,
                       std::string_view nonceHash, std::int64_t nowMs, std::int64_t lifetimeMs);

/// Checks a credential and uses it up: it must have been handed out, be of its provider, not have
/// expired and, when it was handed out for a nonce, come with the raw nonce that hashes to it (an
/// Apple credential always needs one). Nothing is used up when the check fails.
std::optional<Grant> ConsumeGrant(SqlTransaction& transaction, const Credential& credential,
                                  std::int64_t nowMs);

/// Withdraws what was handed out for an account and not used yet.
void RevokeGrants(SqlTransaction& transaction, std::string_view provider, std::string_view account);

}  // namespace platform
