#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>

/// Big-number notation: an amount as a short text such as "1.23K" or "4.5aa". Balances, rewards and
/// distances round down (`ToNotationFloor`), so the player never sees more than they have; prices
/// and costs round up (`ToNotationCeiling`), so nothing looks cheaper than it is.
///
/// Amounts below 1000 (negative ones included) print whole, rounded to an integer, with no suffix.
/// From 1000 on the amount is cut to `fractional` + 1 significant digits and divided by its thousands
/// group, whose suffix follows: "K", "M", "B", "T", then "aa" to "dz". Rounding up can carry into the
/// next group (999,999 costs "1M"). The cut works on the amount's shortest decimal digits, so in
/// every group of the double range the texts are off by no more than the last place of a double.
///
/// Callers pass the format "0.##" and `fractional` 2 (3 for upgrade effects). An infinite amount
/// or not-a-number prints as the fixed texts of `NumberFormat.h`; zero never prints as "-0".
namespace core::NotationHelper {

/// The suffix of each thousands group: "" for units, "K" for thousands, ... "dz" for 10^324.
const std::array<std::string, 109>& Suffixes();

std::string ToNotationFloor(double number, std::string_view format, int fractional);
std::string ToNotationCeiling(double number, std::string_view format, int fractional);

/// An upgrade's effect, which can grow by a fraction of a unit a level: as `ToNotationFloor`, but
/// below 1000 the amount keeps as many decimals as the format shows (two for "0.##"), rounded down,
/// so a gain of 0.05 s reads "0.05" and not "0". From 1000 on the two read the same.
std::string ToEffectNotationFloor(double number, std::string_view format, int fractional);

}  // namespace core::NotationHelper

namespace core::DoubleExtensionMethods {
inline std::string ToNotationFloor(double number, std::string_view format, int fractional) {
    return NotationHelper::ToNotationFloor(number, format, fractional);
}
inline std::string ToNotationCeiling(double number, std::string_view format, int fractional) {
    return NotationHelper::ToNotationCeiling(number, format, fractional);
}
}  // namespace core::DoubleExtensionMethods

namespace core::FloatExtensionMethods {
inline std::string ToNotationFloor(float number, std::string_view format, int fractional) {
    return NotationHelper::ToNotationFloor(number, format, fractional);
}
inline std::string ToNotationCeiling(float number, std::string_view format, int fractional) {
    return NotationHelper::ToNotationCeiling(number, format, fractional);
}
}  // namespace core::FloatExtensionMethods

namespace core::IntExtensionMethods {
inline std::string ToNotationFloor(std::int32_t number, std::string_view format, int fractional) {
    return NotationHelper::ToNotationFloor(number, format, fractional);
}
inline std::string ToNotationCeiling(std::int32_t number, std::string_view format, int fractional) {
    return NotationHelper::ToNotationCeiling(number, format, fractional);
}
}  // namespace core::IntExtensionMethods

namespace core::LongExtensionMethods {
inline std::string ToNotationFloor(std::int64_t number, std::string_view format, int fractional) {
    return NotationHelper::ToNotationFloor(static_cast<double>(number), format, fractional);
}
inline std::string ToNotationCeiling(std::int64_t number, std::string_view format, int fractional) {
    return NotationHelper::ToNotationCeiling(static_cast<double>(number), format, fractional);
}
}  // namespace core::LongExtensionMethods

namespace core {
/// Any amount type, one name: core::ToNotationFloor(coins, "0.##", 2).
template <typename Number>
requires(std::is_arithmetic_v<Number> && !std::is_same_v<Number, bool>) std::string
    ToNotationFloor(Number number, std::string_view format, int fractional) {
    return NotationHelper::ToNotationFloor(static_cast<double>(number), format, fractional);
}
template <typename Number>
requires(std::is_arithmetic_v<Number> && !std::is_same_v<Number, bool>) std::string
    ToNotationCeiling(Number number, std::string_view format, int fractional) {
    return NotationHelper::ToNotationCeiling(static_cast<double>(number), format, fractional);
}
}  // namespace core
