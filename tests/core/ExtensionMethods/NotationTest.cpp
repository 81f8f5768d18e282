#include "core/ExtensionMethods/Notation.h"

#include "core/Formatting/NumberFormat.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <limits>
#include <random>

namespace {

TEST(Notation, RoundsBalancesDownAndPricesUp) {
    core::ScopedCulture culture("en-US");
    struct Case {
        double amount;
        std::string_view floor, ceiling;
    };
    for (auto [amount, floor, ceiling] : {Case{0, "0", "0"},
                                          {5.7, "5", "6"},
                                          {-5.7, "-6", "-5"},
                                          {-12345, "-12345", "-12345"},
                                          {-0.4, "-1", "0"},  // the ceiling is minus zero: it prints 0
                                          {999.4, "999", "1000"},
                                          {1000, "1K", "1K"},
                                          {1234.5, "1.23K", "1.24K"},
                                          {12345, "12.3K", "12.4K"},
                                          {123456, "123K", "124K"},
                                          {999999, "999K", "1M"},
                                          {1.5e12, "1.5T", "1.5T"},
                                          {1e15, "1aa", "1aa"},
                                          {2.5e15, "2.5aa", "2.5aa"},
                                          {1e18, "1ab", "1ab"},
                                          {1e30, "1af", "1af"},
                                          {1e23, "100ac", "100ac"}}) {
        SCOPED_TRACE(amount);
        EXPECT_EQ(core::ToNotationFloor(amount, "0.##", 2), floor);
        EXPECT_EQ(core::ToNotationCeiling(amount, "0.##", 2), ceiling);
    }
}

TEST(Notation, ShowsOneMoreDigitForUpgradeEffects) {
    core::ScopedCulture culture("en-US");
    EXPECT_EQ(core::ToNotationFloor(1234.5, "0.###", 3), "1.234K");
    EXPECT_EQ(core::ToNotationCeiling(1234.5, "0.###", 3), "1.235K");
    EXPECT_EQ(core::ToNotationFloor(1234.5, "0.##", 3), "1.23K");
}

TEST(Notation, UpgradeEffectsKeepTheFormatsDecimalsBelowAThousand) {
    core::ScopedCulture culture("en-US");
    struct Case {
        double amount;
        std::string_view text;
    };
    for (auto [amount, text] : {Case{0.05, "0.05"},
                                {0.29, "0.29"},  // not the 0.28 that 0.29 × 100 floors to
                                {1.125, "1.12"},
                                {12.5, "12.5"},
                                {0.004, "0"},
                                {-0.051, "-0.06"},
                                {-0.001, "-0.01"},
                                {999.999, "999.99"},
                                {1234.5, "1.23K"}}) {
        SCOPED_TRACE(amount);
        EXPECT_EQ(core::NotationHelper::ToEffectNotationFloor(amount, "0.##", 3), text);
    }
    EXPECT_EQ(core::NotationHelper::ToEffectNotationFloor(0.05, "0", 3), "0");
}

TEST(Notation, EveryAmountTypeGivesTheSameText) {
    core::ScopedCulture culture("en-US");
    EXPECT_EQ(core::ToNotationFloor(1234.5f, "0.##", 2), "1.23K");
    EXPECT_EQ(core::ToNotationFloor(12345, "0.##", 2), "12.3K");
    EXPECT_EQ(core::ToNotationCeiling(std::int64_t{9'005'000'000'000'000'000}, "0.##", 2), "9.01ab");
    EXPECT_EQ(core::IntExtensionMethods::ToNotationCeiling(999999, "0.##", 2), "1M");
    EXPECT_EQ(core::FloatExtensionMethods::ToNotationFloor(999.9f, "0.##", 2), "999");
}

TEST(Notation, UsesTheCulturesDecimalSeparator) {
    core::ScopedCulture culture("de-DE");
    EXPECT_EQ(core::ToNotationFloor(1234.5, "0.##", 2), "1,23K");
}

TEST(Notation, NamesTheSuffixGroups) {
    const auto& suffixes = core::NotationHelper::Suffixes();
    struct Case {
        std::size_t index;
        std::string_view suffix;
    };
    for (auto [index, suffix] : {Case{0, ""},
                                 {1, "K"},
                                 {2, "M"},
                                 {3, "B"},
                                 {4, "T"},
                                 {5, "aa"},
                                 {6, "ab"},
                                 {30, "az"},
                                 {31, "ba"},
                                 {56, "bz"},
                                 {57, "ca"},
                                 {82, "cz"},
                                 {83, "da"},
                                 {108, "dz"}}) {
        EXPECT_EQ(suffixes[index], suffix) << index;
    }
}

TEST(Notation, AmountsOutsideTheNumbersGiveFixedTexts) {
    core::ScopedCulture culture("en-US");
    constexpr double infinity = std::numeric_limits<double>::infinity();
    EXPECT_EQ(core::ToNotationFloor(infinity, "0.##", 2), "Infinity");
    EXPECT_EQ(core::ToNotationCeiling(-infinity, "0.##", 2), "-Infinity");
    EXPECT_EQ(core::ToNotationFloor(std::nan(""), "0.##", 2), "NaN");
    // The largest double rounds up past the double range; the text still names its group.
    EXPECT_EQ(core::ToNotationCeiling(std::numeric_limits<double>::max(), "0.##", 2), "180dt");
    EXPECT_EQ(core::ToNotationFloor(std::numeric_limits<double>::max(), "0.##", 2), "179dt");
}

/// Reads a notation text back into the amount it stands for.
double ValueOf(const std::string& text) {
    const auto& suffixes = core::NotationHelper::Suffixes();
    std::size_t numberEnd = text.find_first_not_of("0123456789.-");
    std::string suffix = numberEnd == std::string::npos ? "" : text.substr(numberEnd);
    std::size_t group = std::find(suffixes.begin(), suffixes.end(), suffix) - suffixes.begin();
    EXPECT_LT(group, suffixes.size()) << text;
    std::string scientific = text.substr(0, numberEnd) + "e" + std::to_string(3 * group);
    return std::strtod(scientific.c_str(), nullptr);
}

TEST(Notation, FloorNeverShowsMoreAndCeilingNeverLessInAnyGroup) {
    core::ScopedCulture culture("en-US");
    std::mt19937_64 random(7);
    std::uniform_real_distribution<double> mantissa(1.0, 1000.0);
    int checked = 0;
    for (int group = 1; group <= 102; ++group) {
        double start = std::pow(10.0, 3 * group);
        std::vector<double> amounts = {
            start,         std::nextafter(start, 0.0), std::nextafter(start, INFINITY), start * 999.999,
            start * 1.005, start * 123.456789};
        for (int i = 0; i < 40; ++i) amounts.push_back(start * mantissa(random));
        for (double amount : amounts) {
            if (!std::isfinite(amount)) continue;
            std::string floorText = core::ToNotationFloor(amount, "0.##", 2);
            std::string ceilingText = core::ToNotationCeiling(amount, "0.##", 2);
            double floor = ValueOf(floorText), ceiling = ValueOf(ceilingText);
            SCOPED_TRACE(testing::Message() << amount << ": " << floorText << " / " << ceilingText);
            // Reading the text back may round once more, by one place of a double at most.
            EXPECT_LE(floor, std::nextafter(amount, INFINITY));
            EXPECT_GE(ceiling, std::nextafter(amount, 0.0));
            // And both keep three significant digits: they are at most one step of the third apart.
            double step = std::pow(10.0, std::floor(std::log10(amount)) - 2);
            EXPECT_LE(ceiling - floor, step * (1 + 1e-9));
            ++checked;
        }
    }
    EXPECT_GT(checked, 4500);
}

}  // namespace
