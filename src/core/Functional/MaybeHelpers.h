#pragma once

#include "core/Functional/Maybe.h"

#include <concepts>
#include <exception>
#include <functional>
#include <optional>
#include <string>
#include <type_traits>

/// The small operations around `Maybe`. Every present value they make goes through `ToMaybe`; a
/// function or action is called at most once, and only on the branch that needs it.
namespace core::MaybeBoolean {

/// `ToMaybe(f())` when `condition` holds; `f` is not called otherwise.
template <typename F>
requires std::invocable<F&>
auto Then(bool condition, F&& f) -> decltype(ToMaybe(std::invoke(f))) {
    if (!condition) return Nothing;
    return ToMaybe(std::invoke(f));
}

/// `ToMaybe(t)` when `condition` holds.
template <typename T>
requires(!std::invocable<T&>) auto Then(bool condition, T t) -> decltype(ToMaybe(std::move(t))) {
    if (!condition) return Nothing;
    return ToMaybe(std::move(t));
}

/// Calls `fn` when `m` is present and true.
template <typename F>
void DoWhenTrue(const Maybe<bool>& m, F&& fn) {
    if (m.HasValue() && m.Value()) std::invoke(fn);
}

/// Calls `fn` when `m` is present and true, else (empty, or false) `otherwise`.
template <typename F, typename Else>
void DoWhenTrue(const Maybe<bool>& m, F&& fn, Else&& otherwise) {
    if (m.HasValue() && m.Value())
        std::invoke(fn);
    else
        std::invoke(otherwise);
}

}  // namespace core::MaybeBoolean

namespace core::MaybeSomethingNothingHelpers {

template <typename T>
bool IsSomething(const Maybe<T>& a) {
    return a.HasValue();
}
template <typename T>
bool IsNothing(const Maybe<T>& a) {
    return !IsSomething(a);
}

/// `Nothing` of the argument's element type; the argument is not read.
template <typename T>
Maybe<T> NothingOf(const Maybe<T>&) {
    return Nothing;
}
/// `Nothing` for the argument's type; the argument is not read.
template <typename T>
Maybe<T> NothingOf(const T&) {
    return Nothing;
}

}  // namespace core::MaybeSomethingNothingHelpers

namespace core::MaybeReturns {

/// The element's text, or `fallback` when empty.
template <typename T>
std::string ReturnToString(const Maybe<T>& a, std::string fallback) {
    return a.HasValue() ? ToText(a.Value()) : fallback;
}

/// The element; when empty, throws the error that `error()` returns.
template <typename T, typename F>
requires std::invocable<F&> && std::derived_from<std::decay_t<std::invoke_result_t<F&>>, std::exception> T
OrElse(const Maybe<T>& a, F&& error) {
    if (a.HasValue()) return a.Value();
    throw std::invoke(error);
}

/// The element; when empty, what `fallback()` gives.
template <typename T, typename F>
requires std::invocable<F&> && std::convertible_to<std::invoke_result_t<F&>, T> T OrElse(const Maybe<T>& a,
                                                                                         F&& fallback) {
    if (a.HasValue()) return a.Value();
    return std::invoke(fallback);
}

/// The element, or `fallback` when empty.
template <typename T>
T OrElse(const Maybe<T>& a, std::type_identity_t<T> fallback) {
    return a.HasValue() ? a.Value() : fallback;
}

/// The element, or the default of its type (null, 0, false) when empty.
template <typename T>
T OrElseDefault(const Maybe<T>& a) {
    return a.HasValue() ? a.Value() : T{};
}

}  // namespace core::MaybeReturns

namespace core::MaybeSideEffects {

/// Calls `fn` with the element when present; gives `m` back for chaining.
template <typename T, typename F>
Maybe<T> Do(const Maybe<T>& m, F&& fn) {
    if (m.HasValue()) std::invoke(fn, m.Value());
    return m;
}

/// `fn` with the element when present, else `otherwise`; gives `m` back.
template <typename T, typename F, typename Else>
Maybe<T> Match(const Maybe<T>& m, F&& fn, Else&& otherwise) {
    if (m.HasValue())
        std::invoke(fn, m.Value());
    else
        std::invoke(otherwise);
    return m;
}

/// Calls `fn` when empty; gives `m` back.
template <typename T, typename F>
Maybe<T> DoWhenAbsent(const Maybe<T>& m, F&& fn) {
    if (!m.HasValue()) std::invoke(fn);
    return m;
}

}  // namespace core::MaybeSideEffects

namespace core::MaybeFunctionalWrappers {

/// A look-up that may find nothing: the found result, or no value.
template <typename T, typename TR>
using TryGet = std::function<std::optional<TR>(const T&)>;

/// A function from a key to `ToMaybe` of what `tryer` finds, `Nothing` when it finds nothing.
template <typename T, typename TR>
std::function<Maybe<TR>(const T&)> Wrap(TryGet<T, TR> tryer) {
    return [tryer = std::move(tryer)](const T& s) -> Maybe<TR> {
        std::optional<TR> found = tryer(s);
        if (!found) return Nothing;
        return ToMaybe(std::move(*found));
    };
}

/// A function that gives `ToMaybe(f(a))`, or `Nothing` when `f` throws a `TEx` (or an error
/// derived from it); every other error passes on to the caller.
template <typename TEx, typename F>
auto Catcher(F f) {
    return [f = std::move(f)]<typename TA>(TA&& a) -> decltype(ToMaybe(f(std::forward<TA>(a)))) {
        try {
            return ToMaybe(f(std::forward<TA>(a)));
        } catch (const TEx&) {
            return Nothing;
        }
    };
}

}  // namespace core::MaybeFunctionalWrappers

namespace core::MaybeDictionary {

/// The value stored under `key`, through `ToMaybe` (a stored null gives `Nothing`); `Nothing`
/// when the key is absent. The dictionary is not changed.
template <typename Map>
auto Lookup(const Map& dictionary, const typename Map::key_type& key) {
    using Key = typename Map::key_type;
    using Value = typename Map::mapped_type;
    auto lookup =
        MaybeFunctionalWrappers::Wrap<Key, Value>([&dictionary](const Key& k) -> std::optional<Value> {
            auto found = dictionary.find(k);
            if (found == dictionary.end()) return std::nullopt;
            return found->second;
        });
    return lookup(key);
}

}  // namespace core::MaybeDictionary

namespace core::MaybeQueue {

/// Takes the head of the queue through `ToMaybe`: a null head is removed too and gives `Nothing`.
/// An empty queue gives `Nothing` and stays empty.
template <typename Queue>
auto DequeueMaybe(Queue& items) -> Maybe<typename Queue::value_type> {
    if (items.empty()) return Nothing;
    auto head = std::move(items.front());
    items.pop();
    return ToMaybe(std::move(head));
}

}  // namespace core::MaybeQueue
