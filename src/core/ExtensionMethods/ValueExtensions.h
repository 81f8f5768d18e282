#pragma once

#include "core/Functional/Maybe.h"

#include <compare>
#include <concepts>
#include <string>
#include <string_view>
#include <type_traits>

/// Range tests by a type's own three-way comparison.
namespace core::ComparableExtensions {

/// lower ≤ actual ≤ upper; `upper` is not looked at when `actual` is below `lower`.
template <std::three_way_comparable T>
bool IsBetweenInclusive(const T& actual, const T& lower, const T& upper) {
    if ((actual <=> lower) < 0) return false;
    return (actual <=> upper) <= 0;
}

/// lower ≤ actual < upper: only the upper bound is excluded.
template <std::three_way_comparable T>
bool IsBetweenExclusive(const T& actual, const T& lower, const T& upper) {
    if ((actual <=> lower) < 0) return false;
    return (actual <=> upper) < 0;
}

}  // namespace core::ComparableExtensions

namespace core::BoolExtensions {

constexpr bool Toggle(bool item) { return !item; }
constexpr bool IsTrue(bool item) { return item; }
constexpr bool IsNotFalse(bool item) { return item; }
constexpr bool IsFalse(bool item) { return !item; }
constexpr bool IsNotTrue(bool item) { return !item; }
constexpr int ToInt(bool item) { return item ? 1 : 0; }
inline std::string ToLowerString(bool item) { return item ? "true" : "false"; }

template <typename T>
T ToType(bool item, T trueValue, T falseValue) {
    return item ? std::move(trueValue) : std::move(falseValue);
}
inline std::string ToString(bool item, std::string trueString, std::string falseString) {
    return ToType(item, std::move(trueString), std::move(falseString));
}
inline std::string ToYesNo(bool item) { return ToString(item, "Yes", "No"); }

}  // namespace core::BoolExtensions

/// Null and type tests that never fail on a missing object.
namespace core::ObjectExtensions {

/// True when `obj` is not missing (a pointer that is set, an optional with a value, any plain value).
template <typename T>
bool HasValue(const T& obj) {
    return !core::detail::IsNull(obj);
}

/// `obj` seen as a `T` when it is a `T` or derives from it; null otherwise, and for a null `obj`.
template <typename T, typename U>
T* As(U* obj) {
    if (obj == nullptr) return nullptr;
    if constexpr (std::is_convertible_v<U*, T*>)
        return obj;
    else if constexpr (std::is_polymorphic_v<U>)
        return dynamic_cast<T*>(obj);
    else
        return nullptr;
}

template <typename T, typename U>
bool IsA(U* obj) {
    return As<T>(obj) != nullptr;
}

template <typename T, typename U>
bool IsNotA(U* obj) {
    return BoolExtensions::Toggle(IsA<T>(obj));
}

}  // namespace core::ObjectExtensions

namespace core::StringExtensions {

inline bool IsNullOrEmpty(const char* value) { return value == nullptr || *value == '\0'; }
inline bool IsNullOrEmpty(std::string_view value) { return value.empty(); }
inline bool IsNullOrEmpty(const std::string* value) { return value == nullptr || value->empty(); }

}  // namespace core::StringExtensions
