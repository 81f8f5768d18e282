#pragma once

// Enumerations from their names, compared as the current culture compares text.

#include "core/ExtensionMethods/ValueExtensions.h"

#include <boost/describe/enum.hpp>
#include <boost/describe/enumerators.hpp>
#include <boost/mp11/algorithm.hpp>

#include <charconv>
#include <limits>
#include <optional>
#include <string_view>
#include <type_traits>

namespace core::detail {
/// Whether two names are the same text under the current culture's comparison.
bool CultureNamesEqual(std::string_view a, std::string_view b, bool ignoreCase);
}  // namespace core::detail

/// Text to enumeration value, for enumerations described with `BOOST_DESCRIBE_ENUM`.
namespace core::EnumExtensions {

/// The member that `s` names, or the default value of `T` (the member of value 0, whether or not
/// one is declared) when `s` is empty or names none, or `T` is no enumeration. A member's name
/// (surrounding spaces ignored) or a whole number parses; failing that, the members' names are
/// compared with `s` under the current culture, letter case ignored when `ignoreCase` is true.
template <typename T>
T ToEnum(std::string_view s, bool ignoreCase = false) {
    if (StringExtensions::IsNullOrEmpty(s)) return T{};
    if constexpr (!std::is_enum_v<T>) {
        return T{};
    } else {
        std::string_view text = s;
        while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
        while (!text.empty() && text.back() == ' ') text.remove_suffix(1);

        using Underlying = std::underlying_type_t<T>;
        Underlying number{};
        auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
        if (error == std::errc() && end == text.data() + text.size()) return static_cast<T>(number);

        if constexpr (boost::describe::has_describe_enumerators<T>::value) {
            auto sameName = [&](std::string_view name) {
                if (!ignoreCase) return name == text;
                if (name.size() != text.size()) return false;
                for (std::size_t i = 0; i < name.size(); ++i) {
                    auto lower = [](char c) {
                        return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
                    };
                    if (lower(name[i]) != lower(text[i])) return false;
                }
                return true;
            };
            std::optional<T> found;
            boost::mp11::mp_for_each<boost::describe::describe_enumerators<T>>([&](auto member) {
                if (!found && sameName(member.name)) found = member.value;
            });
            if (found) return *found;
            boost::mp11::mp_for_each<boost::describe::describe_enumerators<T>>([&](auto member) {
                if (!found && core::detail::CultureNamesEqual(member.name, s, ignoreCase))
                    found = member.value;
            });
            if (found) return *found;
        }
        return T{};
    }
}

}  // namespace core::EnumExtensions
