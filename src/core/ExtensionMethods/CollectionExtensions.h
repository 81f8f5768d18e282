#pragma once

// Helpers over lists, queues and dictionaries.

#include "core/ExtensionMethods/SequenceExtensions.h"

#include <functional>
#include <queue>
#include <ranges>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace core {

/// Adding a key that a dictionary already holds, where adding must not replace.
class DuplicateKeyError : public std::invalid_argument {
public:
    using std::invalid_argument::invalid_argument;
};

}  // namespace core

/// Walking, sorting and writing any sequence (not only arrays).
namespace core::ArrayExtensions {

/// Runs `action` on each element in order, now.
template <std::ranges::input_range R, typename Action>
void ForEach(R&& list, Action&& action) {
    for (auto&& item : list) std::invoke(action, item);
}

// Sort takes a comparer (a less-than) or a comparison (negative, zero, positive); both forms and
// the list text are the sequence operations themselves.
using SequenceExtensions::Sort;
using SequenceExtensions::ToListString;

}  // namespace core::ArrayExtensions

namespace core::ListExtensions {

/// True for a missing or an empty array, list or dictionary.
template <std::ranges::sized_range C>
bool IsNullOrEmpty(const C* data) {
    return data == nullptr || std::ranges::empty(*data);
}
template <std::ranges::sized_range C>
bool IsNullOrEmpty(const C& data) {
    return std::ranges::empty(data);
}

/// For each distinct key, the first element that has it, in order of first appearance; done at
/// the call, and `list` is not changed.
template <std::ranges::input_range R, typename KeyOf>
std::vector<std::ranges::range_value_t<R>> RemoveDuplicates(R&& list, KeyOf&& Predicate) {
    core::detail::SeenSet<int> keys;
    std::vector<std::ranges::range_value_t<R>> kept;
    for (auto&& item : list)
        if (keys.Add(static_cast<int>(std::invoke(Predicate, item)))) kept.push_back(item);
    return kept;
}

/// Takes the head of `q`, or gives the default value (null, 0) when there is none. Never fails:
/// a missing queue gives the default too.
template <typename T, typename Container>
T DequeueOrNull(std::queue<T, Container>* q) {
    if (q == nullptr || q->empty()) return T{};
    T head = std::move(q->front());
    q->pop();
    return head;
}
template <typename T, typename Container>
T DequeueOrNull(std::queue<T, Container>& q) {
    return DequeueOrNull(&q);
}

}  // namespace core::ListExtensions

namespace core::DictionaryExtensions {

/// Adds `key` with `value` and gives true; gives false and keeps the old value when it is there.
template <typename Map, typename Key, typename Value>
bool AddIfNotExists(Map& dict, Key&& key, Value&& value) {
    return dict.try_emplace(std::forward<Key>(key), std::forward<Value>(value)).second;
}

/// Afterwards `key` maps to `value`, added or replaced.
template <typename Map, typename Key, typename Value>
void AddOrReplace(Map& dict, Key&& key, Value&& value) {
    dict.insert_or_assign(std::forward<Key>(key), std::forward<Value>(value));
}

/// Adds the pairs in order without replacing: a key already present, or repeated in the list,
/// throws `DuplicateKeyError` at that pair. The pairs before it stay added.
template <typename Map, std::ranges::input_range Pairs>
void AddRange(Map& dict, const Pairs& kvpList) {
    for (const auto& [key, value] : kvpList)
        if (!dict.try_emplace(key, value).second)
            throw DuplicateKeyError("the key is already in the dictionary: " + ToText(key));
}

/// A dictionary from each group's key to a list of its elements; a group is a pair of a key and
/// a sequence. Two groups with one key throw `DuplicateKeyError`.
template <std::ranges::input_range Groups>
auto ToDictionary(const Groups& groupings) {
    using Group = std::ranges::range_value_t<Groups>;
    using Key = std::decay_t<typename Group::first_type>;
    using Value = std::ranges::range_value_t<typename Group::second_type>;
    std::unordered_map<Key, std::vector<Value>> dictionary;
    for (const auto& [key, elements] : groupings) {
        std::vector<Value> list(std::ranges::begin(elements), std::ranges::end(elements));
        if (!dictionary.try_emplace(key, std::move(list)).second)
            throw DuplicateKeyError("two groups have the key " + ToText(key));
    }
    return dictionary;
}

}  // namespace core::DictionaryExtensions
