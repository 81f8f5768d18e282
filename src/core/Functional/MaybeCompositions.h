#pragma once

#include "core/Functional/Maybe.h"

#include <concepts>
#include <functional>
#include <vector>

/// Choosing between optional values and walking chains of them.
namespace core::MaybeCompositions {

/// `a` when present, else `b` (an optional value).
template <typename T>
Maybe<T> Or(const Maybe<T>& a, const Maybe<T>& b) {
    return a.HasValue() ? a : b;
}

/// `a` when present, else `ToMaybe(b)`.
template <typename T, typename U>
requires(!std::invocable<U&> && !core::detail::IsMaybe<std::decay_t<U>> &&
         std::convertible_to<U, T>) Maybe<T> Or(const Maybe<T>& a, U&& b) {
    return a.HasValue() ? a : ToMaybe(T(std::forward<U>(b)));
}

/// `a` when present, else what `b()` gives; `b` is called only for an empty `a`.
template <typename T, typename F>
requires std::invocable<F&> && std::convertible_to<std::invoke_result_t<F&>, Maybe<T>> Maybe<T> Or(
    const Maybe<T>& a, F&& b) {
    return a.HasValue() ? a : Maybe<T>(std::invoke(b));
}

/// `b` when `a` is present (its value is not used), else `Nothing`.
template <typename T, typename T2>
Maybe<T2> Compose(const Maybe<T>& a, const Maybe<T2>& b) {
    return a.HasValue() ? b : Maybe<T2>();
}

/// The inner optional value when `t` is present, else `Nothing`.
template <typename T>
Maybe<T> Collapse(const Maybe<Maybe<T>>& t) {
    return t;
}

/// Appends `flattenSelector` of each value of the chain to `acc` and gives `acc` back: the
/// starting value first, then `parentSelector` of it, and so on until an empty one. The chain must
/// end; nothing here looks for a cycle.
template <typename TMaybe, typename Parent, typename TFlatten, typename Select>
std::vector<TFlatten>& Flatten(const Maybe<TMaybe>& maybe, Parent&& parentSelector,
                               std::vector<TFlatten>& acc, Select&& flattenSelector) {
    for (Maybe<TMaybe> current = maybe; current.HasValue();) {
        acc.push_back(std::invoke(flattenSelector, current.Value()));
        Maybe<TMaybe> parent = std::invoke(parentSelector, current.Value());
        current = parent;
    }
    return acc;
}

/// A new list of `flattenSelector` of each value of the chain.
template <typename TMaybe, typename Parent, typename Select>
auto FlattenSelect(const Maybe<TMaybe>& maybe, Parent&& parentSelector, Select&& flattenSelector) {
    std::vector<std::decay_t<std::invoke_result_t<Select&, const TMaybe&>>> acc;
    Flatten(maybe, parentSelector, acc, flattenSelector);
    return acc;
}

/// A new list of the values of the chain, the starting value first.
template <typename T, typename Parent>
std::vector<T> Flatten(const Maybe<T>& maybe, Parent&& parentSelector) {
    return FlattenSelect(maybe, std::forward<Parent>(parentSelector), [](const T& value) { return value; });
}

}  // namespace core::MaybeCompositions
