/*
 * Holds the outcomes that local services take for their named steps, under one mutex so that
 * threads may share a script.
 */
#include "platform/Backend/ServiceScript.h"

namespace platform {

// Adds behind outcomes already queued; a count of zero or less adds none.
void ServiceScript::Next(std::string_view step, Outcome outcome, int count) {
    std::lock_guard lock(_mutex);
    auto& queue = _next[std::string(step)];
    for (int i = 0; i < count; ++i) queue.push_back(outcome);
}

void ServiceScript::Always(std::string_view step, Outcome outcome) {
    std::lock_guard lock(_mutex);
    _always[std::string(step)] = outcome;
}

void ServiceScript::Clear() {
    std::lock_guard lock(_mutex);
    _next.clear();
    _always.clear();
}

// Queued outcomes go first, each used once, then the standing one. After `Next(step, Fail, 2)` and
// `Always(step, Cancel)`, calls get Fail, Fail, then Cancel from there on.
ServiceScript::Outcome ServiceScript::Take(std::string_view step) {
    std::lock_guard lock(_mutex);
    if (auto queued = _next.find(step); queued != _next.end() && !queued->second.empty()) {
        const Outcome outcome = queued->second.front();
        queued->second.pop_front();
        return outcome;
    }
    if (auto always = _always.find(step); always != _always.end()) return always->second;
    return Outcome::Normal;
}

int ServiceScript::Pending(std::string_view step) {
    std::lock_guard lock(_mutex);
    const auto queued = _next.find(step);
    return queued == _next.end() ? 0 : static_cast<int>(queued->second.size());
}

}  // namespace platform
