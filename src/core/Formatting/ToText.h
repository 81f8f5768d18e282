#pragma once

// Turning values into the texts that logs and errors print.

#include "core/Formatting/NumberFormat.h"
#include "engine/scene/Object.h"

#include <fmt/format.h>

#include <concepts>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>

namespace core {

/// A type that writes its own text, as `Maybe` and the game's records do.
template <typename T>
concept HasToString = requires(const T& value) {
    { value.ToString() } -> std::convertible_to<std::string>;
};

/// The text of a value as the game shows it in lists and logs: flags as "True" and "False",
/// numbers in the general form of the current culture, texts as they are, engine objects by
/// their names, and anything else by its own `ToString()` or its fmt formatter. A missing element
/// (a null pointer) has no text and throws `std::invalid_argument`.
template <typename T>
std::string ToText(const T& value) {
    if constexpr (std::same_as<T, bool>) {
        return value ? "True" : "False";
    } else if constexpr (std::is_arithmetic_v<T> && !std::same_as<T, char>) {
        return FormatNumber(value);
    } else if constexpr (std::convertible_to<const T&, std::string_view> && !std::is_pointer_v<T>) {
        return std::string(std::string_view(value));
    } else if constexpr (HasToString<T>) {
        return value.ToString();
    } else if constexpr (std::is_pointer_v<T> || requires { value.get(); }) {
        if (value == nullptr) throw std::invalid_argument("a missing element has no text");
        if constexpr (std::convertible_to<T, const char*>)
            return std::string(value);
        else
            return ToText(*value);
    } else if constexpr (std::derived_from<T, engine::Object>) {
        return value.DebugName();
    } else {
        return fmt::format("{}", value);
    }
}

}  // namespace core
