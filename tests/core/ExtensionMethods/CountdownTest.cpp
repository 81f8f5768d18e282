#include "core/ExtensionMethods/Countdown.h"

#include "core/Formatting/NumberFormat.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

TEST(Countdown, WritesEachLayout) {
    core::ScopedCulture culture("en-US");
    struct Case {
        double seconds;
        std::string_view countdown, shortCountdown, gameTimer, duration;
    };
    for (auto [seconds, countdown, shortCountdown, gameTimer, duration] :
         {Case{0, "0s", "0s", "00:00", "0s"},
          {59.9, "59s", "59s", "00:59", "59s"},
          {59.9996, "60s", "60s", "01:00", "60s"},  // rounds to a minute, still laid out as seconds
          {60, "1m 00s", "1m 00s", "01:00", "1m"},
          {187, "3m 07s", "3m 07s", "03:07", "3m 7s"},
          {3725, "1h 02m 05s", "1h 02m", "01:02:05", "1h 2m"},
          {7200, "2h 00m 00s", "2h 00m", "02:00:00", "2h"},
          {86400, "1d 00h 00m", "1d 00h", "24:00:00", "1d"},
          {86700, "1d 00h 05m", "1d 00h", "24:05:00", "1d 0h 5m"},
          {90061, "1d 01h 01m", "1d 01h", "25:01:01", "1d 1h 1m"},
          {90000, "1d 01h 00m", "1d 01h", "25:00:00", "1d 1h"},
          {200000, "2d 07h 33m", "2d 07h", "55:33:20", "2d 7h 33m"},
          {-0.4, "-1s", "-1s", "00:00", "-1s"},
          {-90, "-90s", "-90s", "-01:-30", "-90s"}}) {
        SCOPED_TRACE(seconds);
        EXPECT_EQ(core::ToCountdownString(seconds), countdown);
        EXPECT_EQ(core::ToShortCountdownString(seconds), shortCountdown);
        EXPECT_EQ(core::ToGameTimerString(seconds), gameTimer);
        EXPECT_EQ(core::ToDurationString(seconds), duration);
    }
}

TEST(Countdown, TakesDurations) {
    using namespace std::chrono_literals;
    EXPECT_EQ(core::ToCountdownString(3725s), "1h 02m 05s");
    EXPECT_EQ(core::ToShortCountdownString(2min + 5s), "2m 05s");
    EXPECT_EQ(core::ToGameTimerString(1500ms), "00:01");
    EXPECT_EQ(core::ToDurationString(std::chrono::hours(26)), "1d 2h");
}

TEST(Countdown, RejectsTimesThatAreNoNumber) {
    EXPECT_THROW(core::ToCountdownString(std::nan("")), std::invalid_argument);
    EXPECT_THROW(core::ToDurationString(INFINITY), std::invalid_argument);
    EXPECT_THROW(core::ToGameTimerString(-1e300), std::invalid_argument);
}

}  // namespace
