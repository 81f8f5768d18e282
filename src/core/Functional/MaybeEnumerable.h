#pragma once

#include "core/Functional/Maybe.h"
#include "core/Functional/MaybeQuery.h"
#include "core/Functional/SeenSet.h"
#include "core/Functional/Sequence.h"

#include <functional>
#include <ranges>
#include <span>
#include <type_traits>
#include <vector>

/// Sequences and optional values together. The element searches and `AnyNothing`, `WhereAll` and
/// `WholeSequenceOfValues` read their source during the call; everything that returns a
/// `Sequence` is lazy and reads its source anew at each enumeration.
namespace core::MaybeEnumerable {

namespace detail {
struct Always {
    template <typename T>
    bool operator()(const T&) const {
        return true;
    }
};
template <typename R>
using Element = std::ranges::range_value_t<R>;
template <typename R>
using Found = decltype(ToMaybe(std::declval<Element<R>>()));
template <typename R>
using Inner = typename Element<R>::ValueType;
}  // namespace detail

/// `ToMaybe` of the first element that passes `predicate` (of the first element without one):
/// reading stops there, so a first match that is null gives `Nothing`.
template <std::ranges::input_range R, typename Predicate = detail::Always>
detail::Found<R> FirstMaybe(R&& items, Predicate&& predicate = {}) {
    for (auto&& item : items)
        if (std::invoke(predicate, item)) return ToMaybe(detail::Element<R>(item));
    return Nothing;
}

/// `ToMaybe` of the only match; `Nothing` for none, and at the second match, which ends the reading.
template <std::ranges::input_range R, typename Predicate = detail::Always>
detail::Found<R> SingleMaybe(R&& items, Predicate&& predicate = {}) {
    std::optional<detail::Element<R>> match;
    for (auto&& item : items) {
        if (!std::invoke(predicate, item)) continue;
        if (match) return Nothing;
        match.emplace(item);
    }
    if (!match) return Nothing;
    return ToMaybe(std::move(*match));
}

/// `ToMaybe` of the last match, after reading the whole source.
template <std::ranges::input_range R, typename Predicate = detail::Always>
detail::Found<R> LastMaybe(R&& items, Predicate&& predicate = {}) {
    std::optional<detail::Element<R>> match;
    for (auto&& item : items)
        if (std::invoke(predicate, item)) {
            match.reset();
            match.emplace(item);
        }
    if (!match) return Nothing;
    return ToMaybe(std::move(*match));
}

/// The held sequence itself, or an empty one.
template <typename S>
S FromMaybe(const Maybe<S>& maybeCollection) {
    return maybeCollection.HasValue() ? maybeCollection.Value() : S{};
}

/// Each optional value mapped by `MaybeQuery::Select`; lazy.
template <std::ranges::input_range R, typename F>
auto Select(R&& maybes, F selector) {
    using Result = decltype(MaybeQuery::Select(std::declval<const detail::Element<R>&>(), selector));
    return core::detail::MakeLazy<Result>(
        [](auto& source, auto& select) -> Generator<Result> {
            for (auto&& maybe : source) co_yield MaybeQuery::Select(maybe, select);
        },
        std::views::all(std::forward<R>(maybes)), std::move(selector));
}

/// The values of the present elements, in order; lazy.
template <std::ranges::input_range R>
auto WhereValueExist(R&& maybes) {
    using T = detail::Inner<R>;
    return core::detail::MakeLazy<T>(
        [](auto& source) -> Generator<T> {
            for (auto&& maybe : source)
                if (maybe.HasValue()) co_yield maybe.Value();
        },
        std::views::all(std::forward<R>(maybes)));
}

/// `fn` of the value of each present element, in order, not made optional; lazy.
template <std::ranges::input_range R, typename F>
auto SelectWhereValueExist(R&& maybes, F fn) {
    using T = detail::Inner<R>;
    using Result = std::decay_t<std::invoke_result_t<F&, const T&>>;
    return core::detail::MakeLazy<Result>(
        [](auto& source, auto& f) -> Generator<Result> {
            for (auto&& maybe : source)
                if (maybe.HasValue()) co_yield std::invoke(f, maybe.Value());
        },
        std::views::all(std::forward<R>(maybes)), std::move(fn));
}

/// Present with all the values when every element is present, else `Nothing`. The source is
/// copied during the call; later changes to it do not reach the result.
template <std::ranges::input_range R>
Maybe<Sequence<detail::Inner<R>>> WholeSequenceOfValues(R&& maybes) {
    using T = detail::Inner<R>;
    std::vector<Maybe<T>> copy(std::ranges::begin(maybes), std::ranges::end(maybes));
    for (const auto& maybe : copy)
        if (!maybe.HasValue()) return Nothing;
    return Maybe<Sequence<T>>(core::detail::MaybeKey{}, WhereValueExist(std::move(copy)));
}

/// Whether some element is empty; reading stops at the first.
template <std::ranges::input_range R>
bool AnyNothing(R&& maybes) {
    for (auto&& maybe : maybes)
        if (!maybe.HasValue()) return true;
    return false;
}

/// The elements whose answer is true, present; `Nothing` at the first empty answer, and no later
/// element is asked.
template <std::ranges::input_range R, typename Predicate>
Maybe<std::vector<detail::Element<R>>> WhereAll(R&& xs, Predicate&& pred) {
    std::vector<detail::Element<R>> kept;
    for (auto&& x : xs) {
        Maybe<bool> answer = std::invoke(pred, x);
        if (!answer.HasValue()) return Nothing;
        if (answer.Value()) kept.push_back(x);
    }
    return Maybe<std::vector<detail::Element<R>>>(core::detail::MaybeKey{}, std::move(kept));
}

/// The elements whose answer is present and true; `pred` is asked once per element at each
/// enumeration. Lazy.
template <std::ranges::input_range R, typename Predicate>
auto Where(R&& xs, Predicate pred) {
    using T = detail::Element<R>;
    return core::detail::MakeLazy<T>(
        [](auto& source, auto& p) -> Generator<T> {
            for (auto&& x : source) {
                Maybe<bool> answer = std::invoke(p, x);
                if (answer.HasValue() && answer.Value()) co_yield x;
            }
        },
        std::views::all(std::forward<R>(xs)), std::move(pred));
}

namespace detail {
template <typename T, typename First, typename Second>
Sequence<T> UnionOf(First first, Second second) {
    return core::detail::MakeLazy<T>(
        [](auto& a, auto& b) -> Generator<T> {
            core::detail::SeenSet<T> seen;
            for (auto&& x : a)
                if (seen.Add(x)) co_yield x;
            for (auto&& x : b)
                if (seen.Add(x)) co_yield x;
        },
        std::move(first), std::move(second));
}
template <typename T>
std::vector<T> ValuesOf(const Maybe<T>& m) {
    return m.HasValue() ? std::vector<T>{m.Value()} : std::vector<T>{};
}
}  // namespace detail

/// The elements of `these`, then `other`'s value, each equal element once; lazy.
template <std::ranges::input_range R>
requires(!core::detail::IsMaybe<std::ranges::range_value_t<R>>) Sequence<std::ranges::range_value_t<R>> Union(
    R&& these, const Maybe<std::ranges::range_value_t<R>>& other) {
    using T = std::ranges::range_value_t<R>;
    return detail::UnionOf<T>(std::views::all(std::forward<R>(these)), detail::ValuesOf(other));
}

/// The first argument's value, then the elements of `others`, each equal element once; lazy.
template <typename T, std::ranges::input_range R>
requires std::same_as<std::ranges::range_value_t<R>, T> Sequence<T> Union(const Maybe<T>& first, R&& others) {
    return detail::UnionOf<T>(detail::ValuesOf(first), std::views::all(std::forward<R>(others)));
}

/// The first argument's value, then the values of the present `others`, each equal value once; lazy.
template <typename T, std::ranges::input_range R>
requires std::same_as<std::ranges::range_value_t<R>, Maybe<T>> Sequence<T> Union(const Maybe<T>& first,
                                                                                 R&& others) {
    return detail::UnionOf<T>(detail::ValuesOf(first), WhereValueExist(std::forward<R>(others)));
}

}  // namespace core::MaybeEnumerable
