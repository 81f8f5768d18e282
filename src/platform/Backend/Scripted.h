#pragma once

// How a scripted step of a local service ends, for the services that tests script.

#include "platform/Backend/BackendError.h"
#include "platform/Backend/ServiceScript.h"

#include "engine/tasks/Task.h"
#include "engine/tasks/Time.h"

#include <fmt/format.h>
#include <string>
#include <string_view>

namespace platform::detail {

/// How the call of `step` ends; `Normal` without a script.
inline ServiceScript::Outcome Decide(ServiceScript* script, std::string_view step) {
    return script ? script->Take(step) : ServiceScript::Outcome::Normal;
}

/// Stalls for ever, or throws a cancellation, when the script says so; returns otherwise. Whether
/// to fail is left to the work, which fails just before it commits.
inline engine::Task<> BeforeWork(engine::Time& time, ServiceScript::Outcome outcome, std::string step) {
    if (outcome == ServiceScript::Outcome::Stall) co_await time.WaitUntil([] { return false; });
    if (outcome == ServiceScript::Outcome::Cancel)
        throw BackendError(BackendErrorCode::Cancelled, step + " was cancelled");
}

/// What the work throws for a scripted failure.
inline void InjectedFailure(std::string_view step) {
    throw BackendError(BackendErrorCode::Failed, fmt::format("injected failure at {}", step));
}

}  // namespace platform::detail
