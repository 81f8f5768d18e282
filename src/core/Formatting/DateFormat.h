#pragma once

// Dates and times as the player's culture writes them.

#include <chrono>
#include <cstdint>
#include <string>

namespace core {

/// A moment as the player reads it: the current culture's default form of a date with a time
/// ("Mar 5, 2026, 4:07:09 PM" in en-US, "05.03.2026, 16:07:09" in de-DE), at the clock of the
/// place that is `utcOffsetMinutes` ahead of UTC.
std::string FormatDateTime(std::chrono::system_clock::time_point at, std::int32_t utcOffsetMinutes);

}  // namespace core
