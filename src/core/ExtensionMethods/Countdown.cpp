/*
 * Turns seconds into countdown, clock and duration text. Each public function passes its input
 * through ToSpan, picks a layout by testing the thresholds from the largest unit down, and fills
 * it from the Span. The leading number is mostly a rounded total, which keeps growing, while later
 * numbers are wrapped fields. Negative input is below each threshold and so reaches the last
 * layout.
 */
#include "core/ExtensionMethods/Countdown.h"

#include "core/Formatting/NumberFormat.h"

#include <cmath>
#include <cstdint>
#include <stdexcept>

namespace core::TimeSpanToStringExtensionMethods {
namespace {

constexpr double SecondsPerMinute = 60;
constexpr double SecondsPerHour = 3600;
constexpr double SecondsPerDay = 86400;
constexpr double LongestSeconds = 9.2e15 / 1000;  // Milliseconds must fit a 64-bit integer.

/// A time rounded to whole milliseconds, split as a clock would show it. For a negative time the
/// fields are negative too, as their totals are.
struct Span {
    std::int64_t milliseconds;

    double TotalSeconds() const { return static_cast<double>(milliseconds) / 1000; }
    double TotalMinutes() const { return static_cast<double>(milliseconds) / 60'000; }
    double TotalHours() const { return static_cast<double>(milliseconds) / 3'600'000; }
    double TotalDays() const { return static_cast<double>(milliseconds) / 86'400'000; }
    // The division drops smaller units and the remainder drops larger ones: 90,061,000 ms is 25
    // whole hours, and 25 % 24 leaves 1.
    std::int64_t Hours() const { return milliseconds / 3'600'000 % 24; }
    std::int64_t Minutes() const { return milliseconds / 60'000 % 60; }
    std::int64_t Seconds() const { return milliseconds / 1000 % 60; }
};

Span ToSpan(double seconds) {
    // Needs its own test: comparisons with not-a-number are false, so the range check below would
    // let it through to the integer conversion.
    if (std::isnan(seconds)) throw std::invalid_argument("a time of not-a-number seconds");
    if (std::fabs(seconds) > LongestSeconds) throw std::invalid_argument("a time beyond the longest span");
    return Span{std::llround(seconds * 1000)};
}

// Uses the floored total, not the Seconds field, which would wrap 60,000 ms to 0 and cut -400 ms
// to 0.
std::string WholeSeconds(const Span& span) { return Format("{0:0}s", std::floor(span.TotalSeconds())); }

std::string MinutesSeconds(const Span& span) {
    return Format("{0}m {1:00}s", std::floor(span.TotalMinutes()), span.Seconds());
}

}  // namespace

std::string ToCountdownString(double seconds) {
    Span span = ToSpan(seconds);
    if (seconds >= SecondsPerDay)
        return Format("{0}d {1:00}h {2:00}m", std::floor(span.TotalDays()), span.Hours(), span.Minutes());
    if (seconds >= SecondsPerHour)
        return Format("{0}h {1:00}m {2:00}s", std::floor(span.TotalHours()), span.Minutes(), span.Seconds());
    if (seconds >= SecondsPerMinute) return MinutesSeconds(span);
    return WholeSeconds(span);
}

std::string ToShortCountdownString(double seconds) {
    Span span = ToSpan(seconds);
    if (seconds >= SecondsPerDay) return Format("{0}d {1:00}h", std::floor(span.TotalDays()), span.Hours());
    if (seconds >= SecondsPerHour)
        return Format("{0}h {1:00}m", std::floor(span.TotalHours()), span.Minutes());
    if (seconds >= SecondsPerMinute) return MinutesSeconds(span);
    return WholeSeconds(span);
}

std::string ToGameTimerString(double seconds) {
    Span span = ToSpan(seconds);
    if (seconds >= SecondsPerHour)
        return Format("{0:00}:{1:00}:{2:00}", std::trunc(span.TotalHours()), span.Minutes(), span.Seconds());
    return Format("{0:00}:{1:00}", span.Minutes(), span.Seconds());
}

std::string ToDurationString(double seconds) {
    Span span = ToSpan(seconds);
    if (seconds >= SecondsPerDay) {
        std::string text = Format("{0}d", std::floor(span.TotalDays()));
        // A zero hour is still written when minutes follow: 86,700 s gives "1d 0h 5m", while
        // 86,400 s gives just "1d".
        if (span.Hours() != 0 || span.Minutes() != 0) text += Format(" {0}h", span.Hours());
        if (span.Minutes() != 0) text += Format(" {0}m", span.Minutes());
        return text;
    }
    if (seconds >= SecondsPerHour) {
        std::string hours = Format("{0}h", std::floor(span.TotalHours()));
        // Seconds are left out from an hour up, so 3,630 s reads "1h".
        if (span.Minutes() == 0) return hours;
        return Format("{0} {1}", hours, Format("{0}m", span.Minutes()));
    }
    if (seconds >= SecondsPerMinute) {
        std::string minutes = Format("{0}m", std::floor(span.TotalMinutes()));
        if (span.Seconds() == 0) return minutes;
        return Format("{0} {1}", minutes, Format("{0}s", span.Seconds()));
    }
    return WholeSeconds(span);
}

}  // namespace core::TimeSpanToStringExtensionMethods
