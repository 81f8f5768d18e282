#pragma once

#include "core/Functional/Maybe.h"
#include "core/Functional/MaybeEnumerable.h"
#include "core/Functional/MaybeHelpers.h"
#include "core/Functional/Sequence.h"

#include <any>
#include <memory>
#include <optional>
#include <ranges>
#include <type_traits>
#include <typeinfo>

/// Into and out of `Maybe`. `ToMaybe` itself lives with `Maybe`, as the one way in.
namespace core::MaybeConvertions {

/// The value as an optional, or an optional without a value.
template <typename T>
std::optional<T> ToNullable(const Maybe<T>& a) {
    if (!a.HasValue()) return std::nullopt;
    return a.Value();
}

/// A lazy sequence of the value (one element) or of nothing, made from a copy of `a` taken now;
/// it yields the value again at every enumeration.
template <typename T>
Sequence<T> ToEnumerable(const Maybe<T>& a) {
    return core::detail::MakeLazy<T>(
        [](const Maybe<T>& copy) -> Generator<T> {
            if (copy.HasValue()) co_yield copy.Value();
        },
        a);
}

/// The same lazy sequence as `ToEnumerable`; no list is built.
template <typename T>
Sequence<T> ReturnList(const Maybe<T>& a) {
    return ToEnumerable(a);
}

/// `ToMaybe` of the first element, reading no further; `Nothing` for an empty sequence.
template <std::ranges::input_range R>
auto ToMaybeFromList(R&& xs) {
    return MaybeEnumerable::FirstMaybe(std::forward<R>(xs));
}

namespace detail {
template <typename To, typename From>
auto CastTo(const From& from) {
    if constexpr (std::is_pointer_v<From>) {
        return dynamic_cast<To*>(from);
    } else if constexpr (core::detail::IsPointerLike<From> && requires { from.template As<To>(); }) {
        return from.template As<To>();
    } else if constexpr (requires { typename From::element_type; }) {
        return std::dynamic_pointer_cast<To>(from);
    } else if constexpr (std::same_as<From, std::any>) {
        return std::any_cast<To>(from);
    } else {
        return static_cast<To>(from);
    }
}
}  // namespace detail

/// The value seen as a `TB` when its run-time type is `TB` or derives from it, else `Nothing`.
/// Works on pointers, shared pointers and handles to class types; it never fails.
template <typename TB, typename TA>
auto Cast(const Maybe<TA>& a) -> Maybe<decltype(detail::CastTo<TB>(std::declval<const TA&>()))> {
    using Result = decltype(detail::CastTo<TB>(std::declval<const TA&>()));
    if (!a.HasValue()) return Nothing;
    Result seen = detail::CastTo<TB>(a.Value());
    if (core::detail::IsNull(seen)) return Nothing;
    return Maybe<Result>(core::detail::MaybeKey{}, std::move(seen));
}

/// `a` converted to `TR` through `ToMaybe`; `Nothing` when the conversion fails as a bad cast (a
/// pointer of another class, a `std::any` holding something else). Other failures pass on.
template <typename TR, typename T>
auto MaybeCast(const T& a) {
    return MaybeFunctionalWrappers::Catcher<std::bad_cast>(
        [](const T& from) { return detail::CastTo<TR>(from); })(a);
}

}  // namespace core::MaybeConvertions
