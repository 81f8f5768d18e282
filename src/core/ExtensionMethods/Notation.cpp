#include "core/ExtensionMethods/Notation.h"

#include "core/Formatting/NumberFormat.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>

namespace core::NotationHelper {
namespace {

constexpr int MaxFractional = 17;  // 18 significant digits still fit a 64-bit integer.

enum class Rounding { Down, Up };

std::string ToNotation(double number, std::string_view format, int fractional, Rounding rounding) {
    if (!std::isfinite(number)) return FormatNumber(number);
    if (number < 1000)
        return FormatNumber(rounding == Rounding::Down ? std::floor(number) : std::ceil(number), format);

    // The amount's shortest decimal digits, the number as it was written: 1e30 is one "af" and not
    // the 1.0000000000000000199e30 that the nearest double holds.
    char buffer[64];
    auto written = std::to_chars(buffer, buffer + sizeof buffer, number, std::chars_format::scientific);
    std::string_view text(buffer, written.ptr - buffer);
    auto e = text.find('e');
    int exponent = std::atoi(std::string(text.substr(e + 1)).c_str());
    std::string digits;
    for (char c : text.substr(0, e))
        if (c != '.') digits += c;
    if (digits.size() < static_cast<std::size_t>(MaxFractional + 1)) digits.resize(MaxFractional + 1, '0');

    // Keep fractional + 1 significant digits, rounding the rest away in the asked direction.
    int kept = std::clamp(fractional, 0, MaxFractional) + 1;
    std::uint64_t mantissa = 0;
    for (int i = 0; i < kept; ++i) mantissa = mantissa * 10 + static_cast<std::uint64_t>(digits[i] - '0');
    bool cut = digits.find_first_not_of('0', kept) != std::string::npos;
    if (rounding == Rounding::Up && cut) {
        ++mantissa;
        std::uint64_t carried = 1;
        for (int i = 0; i < kept; ++i) carried *= 10;
        if (mantissa == carried) {  // 999.x carries into 1000: one more digit of exponent.
            mantissa /= 10;
            ++exponent;
        }
    }

    // The value shown is mantissa × 10^(exponent − (kept − 1)) divided by the group's 1000^group.
    int group = exponent / 3;
    int shift = exponent - 3 * group - (kept - 1);
    double shown = static_cast<double>(mantissa);
    if (shift >= 0)
        shown *= std::pow(10.0, shift);
    else
        shown /= std::pow(10.0, -shift);  // An exact power of ten, so the division rounds once.

    const auto& suffixes = Suffixes();
    return FormatNumber(shown, format) + suffixes[std::min<std::size_t>(group, suffixes.size() - 1)];
}

/// How many decimals the format shows at the most: the places after its point.
int DecimalPlaces(std::string_view format) {
    const auto point = format.find('.');
    if (point == std::string_view::npos) return 0;
    int places = 0;
    for (char c : format.substr(point + 1))
        if (c == '#' || c == '0') ++places;
    return std::min(places, MaxFractional);
}

/// The amount rounded down to `places` decimals, cut on its shortest decimal digits as above: 0.29
/// keeps its 0.29, where 0.29 × 100 would floor to 28.
double FloorToPlaces(double number, int places) {
    char buffer[400];  // the longest fixed text of a double below 1000: -1.8e308 written out
    auto written = std::to_chars(buffer, buffer + sizeof buffer, number, std::chars_format::fixed);
    std::string_view text(buffer, written.ptr - buffer);
    const auto point = text.find('.');
    // The shortest digits end on a nonzero one, so an amount with more places than shown is cut.
    if (point == std::string_view::npos || text.size() - point - 1 <= static_cast<std::size_t>(places))
        return number;
    const std::string_view kept = text.substr(0, places == 0 ? point : point + 1 + places);
    double shown = 0.0;
    std::from_chars(kept.data(), kept.data() + kept.size(), shown);
    if (number < 0) shown -= std::pow(10.0, -places);
    return shown;
}

}  // namespace

const std::array<std::string, 109>& Suffixes() {
    static const std::array<std::string, 109> table = [] {
        std::array<std::string, 109> suffixes{"", "K", "M", "B", "T"};
        for (int i = 5; i < 109; ++i) {
            int letters = i - 5;
            suffixes[i] = {static_cast<char>('a' + letters / 26), static_cast<char>('a' + letters % 26)};
        }
        return suffixes;
    }();
    return table;
}

std::string ToNotationFloor(double number, std::string_view format, int fractional) {
    return ToNotation(number, format, fractional, Rounding::Down);
}

std::string ToNotationCeiling(double number, std::string_view format, int fractional) {
    return ToNotation(number, format, fractional, Rounding::Up);
}

std::string ToEffectNotationFloor(double number, std::string_view format, int fractional) {
    if (!std::isfinite(number) || number >= 1000) return ToNotationFloor(number, format, fractional);
    return FormatNumber(FloorToPlaces(number, DecimalPlaces(format)), format);
}

}  // namespace core::NotationHelper
