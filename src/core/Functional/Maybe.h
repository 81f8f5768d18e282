#pragma once

// The optional value that features pass around, with its operations.

#include "core/Formatting/ToText.h"
#include "engine/scene/Object.h"

#include <cmath>
#include <concepts>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>

namespace core {

/// Thrown for misuse that correct code never reaches, such as reading an empty `Maybe`.
class InvalidOperation : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

/// The empty value of every `Maybe`: `Maybe<int> bound = core::Nothing;`.
struct NothingType {
    explicit constexpr NothingType(int) {}
};
inline constexpr NothingType Nothing{0};

template <typename T>
class Maybe;

namespace detail {

/// Lets only the optional-value library mark a value present without testing it; everyone else
/// goes through `ToMaybe`, which turns a null or a destroyed engine object into `Nothing`.
struct MaybeKey {
    explicit constexpr MaybeKey() = default;
};

template <typename T>
inline constexpr bool IsMaybe = false;
template <typename T>
inline constexpr bool IsMaybe<Maybe<T>> = true;

template <typename T>
inline constexpr bool IsOptional = false;
template <typename T>
inline constexpr bool IsOptional<std::optional<T>> = true;

template <typename T>
inline constexpr bool IsPointerLike = std::is_pointer_v<T> || std::is_null_pointer_v<T>;
template <typename T, typename D>
inline constexpr bool IsPointerLike<std::unique_ptr<T, D>> = true;
template <typename T>
inline constexpr bool IsPointerLike<std::shared_ptr<T>> = true;
template <typename T>
inline constexpr bool IsPointerLike<std::function<T>> = true;
template <typename T>
inline constexpr bool IsPointerLike<engine::Handle<T>> = true;

/// Whether a value is a null reference: a null pointer, smart pointer or function, an empty
/// optional, or a handle without a live target. Plain values never are.
template <typename T>
constexpr bool IsNull(const T& value) {
    if constexpr (IsOptional<T>)
        return !value.has_value();
    else if constexpr (IsPointerLike<T>)
        return value == nullptr;
    else
        return false;
}

/// Whether a value is an engine object (or a reference to one) that the engine has destroyed.
template <typename T>
bool IsDestroyed(const T& value) {
    if constexpr (std::is_pointer_v<T>) {
        if constexpr (std::derived_from<std::remove_cv_t<std::remove_pointer_t<T>>, engine::Object>)
            return value && !value->Alive();
    } else if constexpr (IsPointerLike<T> && requires { typename T::element_type; }) {
        if constexpr (std::derived_from<std::remove_cv_t<typename T::element_type>, engine::Object>)
            return value && !value->Alive();
    } else if constexpr (
        requires { value.Alive(); } && requires { value.Get(); }) {
        return !value.Alive();
    }
    return false;
}

template <typename T>
bool ElementEquals(const T& a, const T& b) {
    if constexpr (std::is_floating_point_v<T>)
        return a == b || (std::isnan(a) && std::isnan(b));  // NaN equals NaN, 0.0 equals -0.0
    else
        return a == b;
}

template <typename T>
std::uint32_t ElementHash(const T& value) {
    if constexpr (std::same_as<T, bool>) {
        return value ? 1u : 0u;
    } else if constexpr (IsMaybe<T>) {
        return static_cast<std::uint32_t>(value.GetHashCode());
    } else if constexpr (std::is_floating_point_v<T>) {
        if (value == 0) return 0;  // minus zero hashes as zero, as they are equal
        if (std::isnan(value)) return 0x7ff80000u;
        return static_cast<std::uint32_t>(std::hash<T>{}(value));
    } else {
        return static_cast<std::uint32_t>(std::hash<T>{}(value));
    }
}

}  // namespace detail

/// An element or nothing: a small immutable value kept inline in its owner, for places where
/// "absent" is an ordinary state (the open tab, an optional lower bound). It allocates nothing.
///
/// Make a present one with `MaybeConvertions::ToMaybe`, which gives `Nothing` for a null or an
/// already destroyed engine object, so a present value never holds a null reference. Reading
/// `Value()` of an empty one is misuse and throws `InvalidOperation`: test `HasValue()` first or
/// use a fallback (`MaybeReturns::OrElse`).
///
/// Two values are equal when both are empty, or both present with equal elements (a double NaN
/// equals NaN). A present element never equals an empty value, even a present 0 or false. A `Maybe`
/// of a `Maybe` flattens implicitly to the inner value, or to `Nothing` when the outer is empty.
template <typename T>
class Maybe {
    static_assert(!std::is_reference_v<T>, "a Maybe holds its element by value");

public:
    using ValueType = T;

    constexpr Maybe() = default;
    constexpr Maybe(NothingType) {}
    constexpr Maybe(detail::MaybeKey, T value) : _value(std::move(value)), _hasValue(true) {}

    /// Flattens one level: the inner value when the outer one is present, else `Nothing`.
    template <typename Nested>
    requires std::same_as<Nested, Maybe<Maybe<T>>>
    constexpr Maybe(const Nested& nested) : Maybe(nested.HasValue() ? nested.Value() : Maybe()) {}

    constexpr bool HasValue() const { return _hasValue; }

    const T& Value() const {
        if (!_hasValue) throw InvalidOperation("value is not present");
        return _value;
    }

    /// "<Nothing>" when empty, else the element's own text.
    std::string ToString() const { return _hasValue ? ToText(_value) : std::string("<Nothing>"); }

    bool Equals(const Maybe& other) const {
        return detail::ElementEquals(_value, other._value) && _hasValue == other._hasValue;
    }
    /// Anything but a `Maybe` of the same element type is not equal.
    template <typename Other>
    bool Equals(const Other& other) const {
        if constexpr (std::same_as<Other, Maybe>)
            return Equals(static_cast<const Maybe&>(other));
        else
            return false;
    }

    /// (element hash × 397) XOR (1 when present), in wrapping 32-bit arithmetic: `Nothing` of a
    /// pointer, flag or number hashes to 0, a present true to 396.
    std::int32_t GetHashCode() const {
        std::uint32_t hash = detail::ElementHash(_value) * 397u ^ (_hasValue ? 1u : 0u);
        return static_cast<std::int32_t>(hash);
    }

    friend bool operator==(const Maybe& left, const Maybe& right) { return left.Equals(right); }

private:
    T _value{};
    bool _hasValue = false;
};

namespace MaybeConvertions {

/// The way in: `Nothing` when `a` is null (a null pointer, smart pointer or function, a dead
/// handle) or an engine object that has been destroyed; otherwise `a`, present. Plain values are
/// always present: zero, the infinities and NaN included.
template <typename T>
Maybe<T> ToMaybe(T a) {
    if (detail::IsNull(a) || detail::IsDestroyed(a)) return Nothing;
    return Maybe<T>(detail::MaybeKey{}, std::move(a));
}

/// An optional without a value gives `Nothing`, one with a value gives it present.
template <typename T>
Maybe<T> ToMaybe(std::optional<T> a) {
    if (!a) return Nothing;
    return ToMaybe(std::move(*a));
}

}  // namespace MaybeConvertions

using MaybeConvertions::ToMaybe;

}  // namespace core

template <typename T>
struct std::hash<core::Maybe<T>> {
    std::size_t operator()(const core::Maybe<T>& maybe) const {
        return static_cast<std::uint32_t>(maybe.GetHashCode());
    }
};
