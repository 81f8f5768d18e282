#pragma once

// Where persistent timers are saved.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace core {

/// The saved form of a persistent timer.
struct TimerPersistence {
    std::string Id;
    std::int64_t StartTimestampMs = 0;  // Unix milliseconds
    std::int64_t DurationMs = 0;
    bool IsPaused = false;

    friend bool operator==(const TimerPersistence&, const TimerPersistence&) = default;
};

/// Where persistent timers keep their records. The timer service writes a record when a timer is
/// made persistent and removes it when the timer finishes or is cancelled.
class ITimerRepository {
public:
    virtual ~ITimerRepository() = default;
    /// The saved record of `id`, or nothing.
    virtual std::optional<TimerPersistence> GetTimerPersistence(std::string_view id) const = 0;
    /// Saves `record` under `id`, replacing an older one.
    virtual void SetTimerPersistence(std::string_view id, const TimerPersistence& record) = 0;
    /// Removes the record of `id`; nothing when there is none.
    virtual void DeleteTimer(std::string_view id) = 0;
};

}  // namespace core
