#pragma once

// Scripts that make a local service's next calls fail, cancel or stall, for tests.

#include <deque>
#include <map>
#include <mutex>
#include <string>
#include <string_view>

namespace platform {

/// Lets a test decide how the next calls of a local service end, step by step: each service names
/// its steps (`LocalBackendDatabase::SetStep` and the like). A failure is injected at the last
/// moment, after the work and before it is committed, so a failed step changes nothing; a
/// cancelled step ends before it starts; a stalled one never completes, until its owner ends.
class ServiceScript {
public:
    enum class Outcome { Normal, Fail, Cancel, Stall };

    /// The next `count` calls of `step` end with `outcome`, before anything scripted later.
    void Next(std::string_view step, Outcome outcome, int count = 1);
    /// Every call of `step` ends with `outcome` until `Clear`.
    void Always(std::string_view step, Outcome outcome);
    void Clear();

    /// How the call of `step` that starts now ends; `Normal` when nothing is scripted.
    Outcome Take(std::string_view step);
    /// How many of the outcomes given with `Next` for `step` no call has taken yet.
    int Pending(std::string_view step);

private:
    std::mutex _mutex;
    std::map<std::string, std::deque<Outcome>, std::less<>> _next;
    std::map<std::string, Outcome, std::less<>> _always;
};

}  // namespace platform
