#pragma once

#include <chrono>
#include <string>

/// Remaining time as text. Each form takes seconds (or any `std::chrono` duration, converted to its
/// total seconds). The seconds are first rounded to the nearest whole millisecond; the fields come
/// from that rounded time, while the choice of layout looks at the seconds as given, so 59.9996 s
/// still reads "60s" rather than "1m 00s".
///
/// The leading number has no leading zero and no cap; the later fields always have two digits.
/// A negative time prints as whole seconds rounded down ("-1s" for -0.4). Not-a-number, or a time
/// beyond about 290,000 years, is a caller's mistake and throws `std::invalid_argument`.
namespace core::TimeSpanToStringExtensionMethods {

/// "1d 01h 01m", "1h 02m 05s", "2m 05s", "59s": the shop's timed offer uses this one.
std::string ToCountdownString(double seconds);
/// "2d 07h", "1h 02m", "2m 05s", "59s".
std::string ToShortCountdownString(double seconds);
/// "25:01:01", "02:05": a clock face, hours not wrapped at a day.
std::string ToGameTimerString(double seconds);
/// "1d 1h 5m", "2h", "3m 7s", "0s": numbers without leading zeros, zero parts dropped.
std::string ToDurationString(double seconds);

template <typename Rep, typename Period>
std::string ToCountdownString(std::chrono::duration<Rep, Period> time) {
    return ToCountdownString(std::chrono::duration<double>(time).count());
}
template <typename Rep, typename Period>
std::string ToShortCountdownString(std::chrono::duration<Rep, Period> time) {
    return ToShortCountdownString(std::chrono::duration<double>(time).count());
}
template <typename Rep, typename Period>
std::string ToGameTimerString(std::chrono::duration<Rep, Period> time) {
    return ToGameTimerString(std::chrono::duration<double>(time).count());
}
template <typename Rep, typename Period>
std::string ToDurationString(std::chrono::duration<Rep, Period> time) {
    return ToDurationString(std::chrono::duration<double>(time).count());
}

}  // namespace core::TimeSpanToStringExtensionMethods

namespace core {
using TimeSpanToStringExtensionMethods::ToCountdownString;
using TimeSpanToStringExtensionMethods::ToDurationString;
using TimeSpanToStringExtensionMethods::ToGameTimerString;
using TimeSpanToStringExtensionMethods::ToShortCountdownString;
}  // namespace core
