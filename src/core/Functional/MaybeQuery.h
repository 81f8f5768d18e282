#pragma once

#include "core/Functional/Maybe.h"

#include <functional>
#include <type_traits>

/// Maps, filters and chains one optional value through functions. A function is called only when
/// there is a value to give it, and at most once.
namespace core::MaybeQuery {

/// `fn` of the value, present unless it is null. Unlike `ToMaybe` it does not ask the engine:
/// a destroyed object that `fn` returns stays present.
template <typename T, typename F>
auto Select(const Maybe<T>& a, F&& fn) -> Maybe<std::decay_t<std::invoke_result_t<F&, const T&>>> {
    using Result = std::decay_t<std::invoke_result_t<F&, const T&>>;
    if (!a.HasValue()) return Nothing;
    Result result = std::invoke(fn, a.Value());
    if (detail::IsNull(result)) return Nothing;
    return Maybe<Result>(detail::MaybeKey{}, std::move(result));
}

/// `fn` of the value when there is one, else `otherwise()`.
template <typename T, typename F, typename Else>
auto SelectOrElse(const Maybe<T>& a, F&& fn, Else&& otherwise) {
    using Result = std::common_type_t<std::invoke_result_t<F&, const T&>, std::invoke_result_t<Else&>>;
    if (a.HasValue()) return static_cast<Result>(std::invoke(fn, a.Value()));
    return static_cast<Result>(std::invoke(otherwise));
}

/// `a` when it holds a value that passes `predicate`, else `Nothing`.
template <typename T, typename Predicate>
Maybe<T> Where(const Maybe<T>& a, Predicate&& predicate) {
    if (a.HasValue() && std::invoke(predicate, a.Value())) return a;
    return Nothing;
}

/// `fn` of the value, itself optional, as it is; `Nothing` when `a` is empty.
template <typename T, typename F>
auto SelectMany(const Maybe<T>& a, F&& fn) -> std::decay_t<std::invoke_result_t<F&, const T&>> {
    if (!a.HasValue()) return Nothing;
    return std::invoke(fn, a.Value());
}

/// From the value x take y out of `fn(x)`, then give `ToMaybe(composer(x, y))`.
template <typename T, typename F, typename Composer>
auto SelectMany(const Maybe<T>& a, F&& fn, Composer&& composer) {
    using Inner = std::decay_t<std::invoke_result_t<F&, const T&>>;
    using Result = decltype(ToMaybe(
        std::invoke(composer, std::declval<const T&>(), std::declval<const typename Inner::ValueType&>())));
    if (!a.HasValue()) return Result();
    Inner inner = std::invoke(fn, a.Value());
    if (!inner.HasValue()) return Result();
    return ToMaybe(std::invoke(composer, a.Value(), inner.Value()));
}

template <typename T, typename F>
auto SelectMaybe(const Maybe<T>& a, F&& fn) {
    return SelectMany(a, std::forward<F>(fn));
}
template <typename T, typename F, typename Composer>
auto SelectMaybe(const Maybe<T>& a, F&& fn, Composer&& composer) {
    return SelectMany(a, std::forward<F>(fn), std::forward<Composer>(composer));
}

}  // namespace core::MaybeQuery
