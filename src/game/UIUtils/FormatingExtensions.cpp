/*
 * Turns a number into label text by one of four styles, sharing a two-decimal limit.
 */
#include "game/UIUtils/FormatingExtensions.h"

#include "core/ExtensionMethods/Notation.h"
#include "core/Formatting/NumberFormat.h"

namespace game::FormatingExtensions {

std::string Format(FormatingOptions formating, double value) {
    switch (formating) {
        case FormatingOptions::ToNotationFloor:
            return core::ToNotationFloor(value, "0.##", 2);
        case FormatingOptions::ToNotationCeiling:
            return core::ToNotationCeiling(value, "0.##", 2);
        case FormatingOptions::Percent:
            // The sign is appended without scaling: 12.5 gives 12.5%, and a fraction such as 0.5
            // would read as half a percent.
            return core::FormatNumber(value, "0.##") + "%";
        case FormatingOptions::FloatingPoint:
            return core::FormatNumber(value, "0.##");
    }
    // Reached only by a value outside the four named options.
    return core::FormatNumber(value);
}

}  // namespace game::FormatingExtensions
