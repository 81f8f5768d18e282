#pragma once

// The wall clock as timers read it.

#include <cstdint>

namespace core {

/// The device's wall clock as Unix time, UTC based and independent of the time zone. Timers and
/// throttles that must keep counting while the game is paused, in the background or closed read it.
class ITimeProvider {
public:
    virtual ~ITimeProvider() = default;
    virtual std::int64_t CurrentTimeMilliseconds() const = 0;
    /// Whole seconds, rounded down.
    virtual std::int64_t CurrentTimeSeconds() const = 0;
};

}  // namespace core
