#pragma once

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
};

/// Where the timer service keeps its persistent timers: one record per timer id, in the save.
/// Writing a record asks for a save write at once; deleting one waits for the next write.
class ITimerRepository {
public:
    virtual ~ITimerRepository() = default;
    virtual std::optional<TimerPersistence> GetTimerPersistence(std::string_view id) const = 0;
    virtual void SetTimerPersistence(std::string_view id, const TimerPersistence& timerPersistence) = 0;
    virtual void DeleteTimer(std::string_view id) = 0;
};

}  // namespace core
