#pragma once

// Values as labels show them: notation, percents and plain numbers.

#include <boost/describe/enum.hpp>

#include <string>

namespace game {

enum class FormatingOptions { ToNotationFloor = 0, ToNotationCeiling = 1, Percent = 2, FloatingPoint = 3 };
BOOST_DESCRIBE_ENUM(FormatingOptions, ToNotationFloor, ToNotationCeiling, Percent, FloatingPoint)

namespace FormatingExtensions {

/// A value as a label shows it: in the game's notation rounded down or up, as a percent ("12.5%")
/// or as a plain number, with at most two decimals in the player's number format.
std::string Format(FormatingOptions formating, double value);

}  // namespace FormatingExtensions
}  // namespace game
