#pragma once

// The time until the next daily reset hour.

#include <cstdint>

namespace core {

/// Milliseconds from `nowUnixMs` to the next `hoursOffset`:00 UTC: later today when that hour has
/// not come yet, otherwise tomorrow; exactly on the hour it is a full day. Always more than zero
/// and at most 24 hours.
constexpr std::int64_t MillisecondsUntilNextDailyBoundary(std::int64_t nowUnixMs, int hoursOffset) {
    constexpr std::int64_t HourMs = 3'600'000;
    constexpr std::int64_t DayMs = 24 * HourMs;
    std::int64_t midnight = nowUnixMs / DayMs * DayMs;
    if (nowUnixMs < 0 && nowUnixMs % DayMs != 0) midnight -= DayMs;  // before 1970 the division rounds up
    const std::int64_t hourOfDay = (nowUnixMs - midnight) / HourMs;
    if (hourOfDay >= hoursOffset) midnight += DayMs;
    return midnight + hoursOffset * HourMs - nowUnixMs;
}

}  // namespace core
