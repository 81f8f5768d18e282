#pragma once

#include "core/Formatting/ToText.h"
#include "core/Functional/Maybe.h"
#include "core/Functional/SeenSet.h"
#include "core/Functional/Sequence.h"

#include <algorithm>
#include <array>
#include <concepts>
#include <cstdint>
#include <functional>
#include <optional>
#include <random>
#include <ranges>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

/// General operations over sequences. The transformers and sources return a lazy `Sequence`: the
/// call only keeps its arguments (a named container by reference, a temporary by value), and each
/// enumeration starts afresh, reading its sources only as it is advanced. A missing function is
/// reported as a `MissingArgumentError` at the first step. `Sort`, `ToListString` and `IfAny`
/// do their work at the call.
namespace core::SequenceExtensions {

namespace detail {
template <typename R>
using Element = std::ranges::range_value_t<R>;

template <typename T>
inline constexpr bool IsOptional = false;
template <typename T>
inline constexpr bool IsOptional<std::optional<T>> = true;

template <typename T>
struct GeneratedElement {
    using Type = T;
};
template <typename T>
struct GeneratedElement<std::optional<T>> {
    using Type = T;
};

template <typename T>
void DisposeOf(T& object) {
    if constexpr (requires { object->Dispose(); }) {
        if (object) object->Dispose();
    } else {
        object.Dispose();
    }
}
}  // namespace detail

/// `func` of the elements at each position, as long as both sources have one. When `in1` is the
/// longer, one element of it past the last pair is read; `in2` is never read past the last pair.
template <std::ranges::input_range R1, std::ranges::input_range R2, typename F>
auto Combine(R1&& in1, R2&& in2, F func) {
    using Out =
        std::decay_t<std::invoke_result_t<F&, const detail::Element<R1>&, const detail::Element<R2>&>>;
    return core::detail::MakeLazy<Out>(
        [](auto& first, auto& second, auto& f) -> Generator<Out> {
            core::detail::Require("func", f);
            auto a = std::ranges::begin(first);
            if (a == std::ranges::end(first)) co_return;
            auto b = std::ranges::begin(second);
            while (b != std::ranges::end(second)) {
                co_yield std::invoke(f, *a, *b);
                if (++a == std::ranges::end(first)) co_return;
                ++b;
            }
        },
        std::views::all(std::forward<R1>(in1)), std::views::all(std::forward<R2>(in2)), std::move(func));
}

/// The first element of each key, keys in the order they first occur. The first step reads the
/// whole source.
template <std::ranges::input_range R, typename KeySelector>
auto Distinct(R&& source, KeySelector keySelector) {
    using T = detail::Element<R>;
    using Key = std::decay_t<std::invoke_result_t<KeySelector&, const T&>>;
    return core::detail::MakeLazy<T>(
        [](auto& items, auto& key) -> Generator<T> {
            core::detail::SeenSet<Key> keys;
            std::vector<T> firsts;
            for (auto&& item : items)
                if (keys.Add(std::invoke(key, item))) firsts.push_back(item);
            for (auto& first : firsts) co_yield std::move(first);
        },
        std::views::all(std::forward<R>(source)), std::move(keySelector));
}

/// The elements of `source`, each handed on after `action` ran on it.
template <std::ranges::input_range R, typename Action>
auto Do(R&& source, Action action) {
    using T = detail::Element<R>;
    return core::detail::MakeLazy<T>(
        [](auto& items, auto& act) -> Generator<T> {
            core::detail::Require("action", act);
            for (auto&& item : items) {
                std::invoke(act, item);
                co_yield item;
            }
        },
        std::views::all(std::forward<R>(source)), std::move(action));
}

/// The elements of `source`, each handed on after `action` ran on it once and then again for as
/// long as `compareFunc()` gives true. Only what `action` changes can end the repetition.
template <std::ranges::input_range R, typename Action, typename Compare>
auto DoWhile(R&& source, Action action, Compare compareFunc) {
    using T = detail::Element<R>;
    return core::detail::MakeLazy<T>(
        [](auto& items, auto& act, auto& again) -> Generator<T> {
            core::detail::Require("action", act);
            for (auto&& item : items) {
                std::invoke(act, item);
                while (std::invoke(again)) std::invoke(act, item);
                co_yield item;
            }
        },
        std::views::all(std::forward<R>(source)), std::move(action), std::move(compareFunc));
}

/// The elements before the first one for which `endCondition` holds; that one is not handed on
/// and the source is not read further.
template <std::ranges::input_range R, typename Predicate>
auto TakeUntil(R&& collection, Predicate endCondition) {
    using T = detail::Element<R>;
    return core::detail::MakeLazy<T>(
        [](auto& items, auto& end) -> Generator<T> {
            for (auto&& item : items) {
                if (std::invoke(end, item)) co_return;
                co_yield item;
            }
        },
        std::views::all(std::forward<R>(collection)), std::move(endCondition));
}

/// The elements in a random order, drawn anew at each enumeration from `random` (the game's
/// seeded generator, so a run replays). Each element gets a random 128-bit key and they come out
/// by ascending key, equal keys in source order.
template <std::ranges::input_range R, std::uniform_random_bit_generator Random>
auto Shuffle(R&& source, Random& random) {
    using T = detail::Element<R>;
    return core::detail::MakeLazy<T>(
        [](auto& items, Random* generator) -> Generator<T> {
            std::uniform_int_distribution<std::uint64_t> half;
            std::vector<std::pair<std::array<std::uint64_t, 2>, T>> keyed;
            for (auto&& item : items) keyed.push_back({{half(*generator), half(*generator)}, item});
            std::ranges::stable_sort(keyed, {}, [](const auto& entry) { return entry.first; });
            for (auto& entry : keyed) co_yield std::move(entry.second);
        },
        std::views::all(std::forward<R>(source)), &random);
}

/// The results of successive calls of `generator` up to the first null (for pointers) or empty
/// optional, which is not included. A generator that never stops makes an endless sequence; a new
/// enumeration calls the same generator again, which goes on from its own state.
template <typename F>
requires std::invocable<F&>
auto Generate(F generator) {
    using Result = std::decay_t<std::invoke_result_t<F&>>;
    using T = typename detail::GeneratedElement<Result>::Type;
    return core::detail::MakeLazy<T>(
        [](auto& next) -> Generator<T> {
            core::detail::Require("generator", next);
            while (true) {
                Result result = std::invoke(next);
                if (core::detail::IsNull(result)) co_return;
                if constexpr (detail::IsOptional<Result>)
                    co_yield std::move(*result);
                else
                    co_yield std::move(result);
            }
        },
        std::move(generator));
}

/// What `enumerator` has still to give, up to `end`. Every enumeration draws from this one
/// iterator, which the caller keeps: a second enumeration goes on where the first stopped.
template <std::input_iterator It, std::sentinel_for<It> End>
auto FromEnumerator(It& enumerator, End end) {
    using T = std::iter_value_t<It>;
    return core::detail::MakeLazy<T>(
        [](It* at, End& stop) -> Generator<T> {
            while (*at != stop) {
                T current = **at;
                ++*at;
                co_yield std::move(current);
            }
        },
        &enumerator, std::move(end));
}

/// `value`, `count` times; a negative count throws `std::out_of_range` at the call.
template <typename T>
Sequence<T> Single(T value, int count = 1) {
    if (count < 0) throw std::out_of_range("count must not be negative");
    return core::detail::MakeLazy<T>(
        [](const T& item, int times) -> Generator<T> {
            for (int i = 0; i < times; ++i) co_yield item;
        },
        std::move(value), count);
}

/// `obj` once; it is disposed when the enumeration moves past it or is released after its first
/// step. An enumeration released before its first step disposes nothing; a null `obj` is handed on
/// and nothing is disposed.
template <typename T>
requires requires(T& object) { object->Dispose(); } || requires(T& object) {
    object.Dispose();
}
Sequence<T> UseDisposable(T obj) {
    return core::detail::MakeLazy<T>(
        [](T& object) -> Generator<T> {
            struct DisposeOnExit {
                T& object;
                ~DisposeOnExit() { detail::DisposeOf(object); }
            } guard{object};
            co_yield object;
        },
        std::move(obj));
}

/// A new list of the elements sorted by `comparison`: either a three-way comparison (negative:
/// the first goes before the second) or a less-than. The source is not changed; equal elements
/// may change their order.
template <std::ranges::input_range R, typename Comparison>
std::vector<detail::Element<R>> Sort(R&& enumerable, Comparison comparison) {
    using T = detail::Element<R>;
    std::vector<T> sorted;
    for (auto&& item : enumerable) sorted.push_back(item);
    if constexpr (std::same_as<std::invoke_result_t<Comparison&, const T&, const T&>, bool>)
        std::sort(sorted.begin(), sorted.end(), std::ref(comparison));
    else
        std::sort(sorted.begin(), sorted.end(),
                  [&](const T& a, const T& b) { return std::invoke(comparison, a, b) < 0; });
    return sorted;
}

/// "[a],[b]": the elements' texts joined by "],[" inside one pair of brackets; "[]" when empty.
/// A missing (null) element has no text and throws `std::invalid_argument`.
template <std::ranges::input_range R>
std::string ToListString(R&& list) {
    std::string text = "[";
    bool first = true;
    for (auto&& item : list) {
        if (!first) text += "],[";
        text += ToText(item);
        first = false;
    }
    return text + "]";
}

/// Runs `action` once when `enumerable` has an element (reading at most the first), and gives
/// `enumerable` itself back.
template <std::ranges::input_range R, typename Action>
R&& IfAny(R&& enumerable, Action&& action) {
    if (std::ranges::begin(enumerable) != std::ranges::end(enumerable)) std::invoke(action);
    return std::forward<R>(enumerable);
}

}  // namespace core::SequenceExtensions
