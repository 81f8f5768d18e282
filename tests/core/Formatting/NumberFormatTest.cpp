/*
 * Pins the exact text that core::FormatNumber and core::Format give for numbers, other values and
 * placeholders. Each test holds a ScopedCulture while it compares strings, because the separators
 * come from the current culture and the results would otherwise depend on the surroundings.
 * Doubles, whole numbers and composed format strings are tested apart, since each has its own edge
 * cases.
 */
#include "core/Formatting/NumberFormat.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

TEST(NumberFormat, WritesTheFormatsTheGameUses) {
    core::ScopedCulture culture("en-US");
    struct Case {
        double value;
        std::string_view format, text;
    };
    // The double written 1.005 lies slightly below that number, so rounding its binary value to
    // two places would give 1. The expected 1.01 needs rounding on the decimal digits. Without a
    // format, 1e14 is still written in full while 1e15 turns to an exponent; a custom or F format
    // writes large values in full.
    for (auto [value, format, text] : {Case{1.5, "0.##", "1.5"},
                                       {1.005, "0.##", "1.01"},  // halves away from zero, on the digits shown
                                       {2.0, "0.##", "2"},
                                       {-2.345, "0.##", "-2.35"},
                                       {1234567.891, "0.##", "1234567.89"},
                                       {3.14159265, "F4", "3.1416"},
                                       {2.5, "F0", "3"},
                                       {1234.5, "N2", "1,234.50"},
                                       {7, "00", "07"},
                                       {-7, "00", "-07"},
                                       {0.1, "", "0.1"},
                                       {1.0 / 3, "G", "0.3333333333333333"},
                                       {1e14, "", "100000000000000"},
                                       {1e15, "", "1E+15"},
                                       {-2.5e-7, "", "-2.5E-07"},
                                       {0.0001, "", "0.0001"},
                                       {123.456, "G4", "123.5"},
                                       {-1e20, "0.##", "-100000000000000000000"},
                                       {1e20, "F4", "100000000000000000000.0000"}}) {
        SCOPED_TRACE(testing::Message() << value << " " << format);
        EXPECT_EQ(core::FormatNumber(value, format), text);
    }
}

TEST(NumberFormat, FollowsTheCulturesSeparators) {
    core::ScopedCulture culture("de-DE");
    EXPECT_EQ(core::FormatNumber(1234.5, "0.##"), "1234,5");
    EXPECT_EQ(core::FormatNumber(1234.5, "N2"), "1.234,50");
    // With no format argument the culture still decides the decimal separator.
    EXPECT_EQ(core::FormatNumber(0.25), "0,25");
    EXPECT_EQ(core::FormatNumber(3.14159, "F4"), "3,1416");
    EXPECT_EQ(core::CurrentCulture(), "de-DE");
}

TEST(NumberFormat, NeverPrintsMinusZeroAndNamesTheSpecialValues) {
    core::ScopedCulture culture("en-US");
    EXPECT_EQ(core::FormatNumber(-0.0, "0.##"), "0");
    // The value is negative but rounds to zero at two places, so the sign must be decided after
    // rounding; deciding it earlier would give "-0".
    EXPECT_EQ(core::FormatNumber(-0.001, "0.##"), "0");
    EXPECT_EQ(core::FormatNumber(-0.0), "0");
    EXPECT_EQ(core::FormatNumber(-0.004, "F2"), "0.00");
    EXPECT_EQ(core::FormatNumber(std::numeric_limits<double>::quiet_NaN(), "0.##"), "NaN");
    EXPECT_EQ(core::FormatNumber(std::numeric_limits<double>::infinity()), "Infinity");
    EXPECT_EQ(core::FormatNumber(-std::numeric_limits<double>::infinity(), "F4"), "-Infinity");
}

TEST(NumberFormat, WritesWholeNumbersExactly) {
    core::ScopedCulture culture("en-US");
    // The magnitude of the smallest 64-bit integer does not fit its own signed type, so it cannot
    // simply be negated and printed. The largest unsigned value would lose digits on a detour
    // through double.
    EXPECT_EQ(core::FormatNumber(std::numeric_limits<std::int64_t>::min()), "-9223372036854775808");
    EXPECT_EQ(core::FormatNumber(std::numeric_limits<std::uint64_t>::max()), "18446744073709551615");
    EXPECT_EQ(core::FormatNumber(42, "D5"), "00042");
    EXPECT_EQ(core::FormatNumber(1234567, "#,##0"), "1,234,567");
}

TEST(Format, FillsPlaceholdersWithTheirFormats) {
    core::ScopedCulture culture("en-US");
    EXPECT_EQ(core::Format("{0:00}:{1:00}", 2, 5), "02:05");
    EXPECT_EQ(core::Format("{1} {0}", "b", "a"), "a b");
    EXPECT_EQ(core::Format("{0:0}s", 59.0), "59s");
    EXPECT_EQ(core::Format("{0:0.##} of {1}", 2.5, 4u), "2.5 of 4");
    // A positive width pads on the left and a negative one on the right. "True" has four
    // characters, more than the width of 3, and is written whole.
    EXPECT_EQ(core::Format("{0,4}|{1,-3}|", 7, true), "   7|True|");
    // Doubled braces stand for literal ones: the outer pairs give "{" and "}", and the inner {0}
    // gives 1.
    EXPECT_EQ(core::Format("{{{0}}}", 1), "{1}");
    // Malformed input throws: an index without an argument, a lone closing brace, and a
    // placeholder that is never closed.
    EXPECT_THROW(core::Format("{1}", 1), std::invalid_argument);
    EXPECT_THROW(core::Format("a } b"), std::invalid_argument);
    EXPECT_THROW(core::Format("{0", 1), std::invalid_argument);
}

}  // namespace
