#pragma once

// Dictionaries inside the save, and how they are written as JSON.

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <iterator>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace core {

/// How one JSON writer serves every dictionary whatever its key and value types: it walks the
/// slots and writes each entry that is there.
class ISaveDictionary {
public:
    virtual ~ISaveDictionary() = default;
    /// The number of slots, emptied ones included.
    virtual std::int32_t Count() const = 0;
    /// The entry in a slot, or null for an emptied slot. Throws `std::out_of_range` outside the slots.
    virtual const void* GetEntry(std::int32_t index) const = 0;
};

/// The only map in the saved game state. Entries sit in numbered slots with an index from key to
/// slot: removing a key empties its slot without moving any other entry, and the next new key fills
/// the oldest emptied slot before the list grows. The file holds the entries in slot order, so a
/// save keeps the order in which the player met things; slot numbers themselves do not survive the
/// file (a read numbers the entries from 0 without gaps).
///
/// Entries are handed out themselves, not copied: writing a present key replaces the value inside
/// its entry. Misuse (reading an absent key, adding a present one, a slot outside the list, a walk
/// overtaken by a change) throws and leaves the dictionary as it was. One thread at a time.
template <typename K, typename V>
class SaveDictionary final : public ISaveDictionary {
public:
    struct Pair {
        K key{};
        V value{};
    };

    SaveDictionary() = default;
    /// The map's entries, added one by one in the order the map yields them.
    explicit SaveDictionary(const std::map<K, V>& entries) {
        for (const auto& [key, value] : entries) Add(key, value);
    }
    SaveDictionary(const SaveDictionary& other) { *this = other; }
    SaveDictionary& operator=(const SaveDictionary& other) {
        if (this == &other) return *this;
        _pairs.clear();
        for (const auto& slot : other._pairs)
            _pairs.push_back(slot ? std::make_unique<Pair>(*slot) : nullptr);
        _keyToIndex = other._keyToIndex;
        _emptyCells = other._emptyCells;
        ++_version;
        return *this;
    }
    SaveDictionary(SaveDictionary&&) noexcept = default;
    SaveDictionary& operator=(SaveDictionary&&) noexcept = default;

    std::int32_t Count() const override { return static_cast<std::int32_t>(_pairs.size()); }

    /// Puts a new key into the oldest emptied slot, or a new slot at the end. Throws for a present key.
    void Add(const K& key, V value) {
        if (_keyToIndex.contains(key)) throw std::invalid_argument("the key is already in the dictionary");
        std::int32_t index;
        if (!_emptyCells.empty()) {
            index = _emptyCells.front();
            _pairs[static_cast<std::size_t>(index)] = std::make_unique<Pair>(Pair{key, std::move(value)});
            _emptyCells.pop_front();
        } else {
            index = Count();
            _pairs.push_back(std::make_unique<Pair>(Pair{key, std::move(value)}));
        }
        _keyToIndex.emplace(key, index);
        ++_version;
    }

    /// Empties the key's slot; an absent key is no error.
    void Remove(const K& key) {
        auto found = _keyToIndex.find(key);
        if (found == _keyToIndex.end()) return;
        const std::int32_t index = found->second;
        _emptyCells.push_back(index);
        _keyToIndex.erase(found);
        _pairs[static_cast<std::size_t>(index)].reset();
        ++_version;
    }

    /// The key's value; throws `std::out_of_range` for an absent key.
    const V& At(const K& key) const { return Slot(Find(key))->value; }
    V& At(const K& key) { return Slot(Find(key))->value; }

    /// Replaces the value of a present key inside its entry, or adds an absent key.
    void Set(const K& key, V value) {
        auto found = _keyToIndex.find(key);
        if (found == _keyToIndex.end()) {
            Add(key, std::move(value));
            return;
        }
        _pairs[static_cast<std::size_t>(found->second)]->value = std::move(value);
    }

    const void* GetEntry(std::int32_t index) const override { return GetPair(index); }

    /// The entry in a slot, or null for an emptied slot. Throws `std::out_of_range` outside the slots.
    const Pair* GetPair(std::int32_t index) const {
        if (index < 0 || index >= Count()) throw std::out_of_range("slot outside the dictionary");
        return _pairs[static_cast<std::size_t>(index)].get();
    }
    Pair* GetPair(std::int32_t index) {
        return const_cast<Pair*>(static_cast<const SaveDictionary&>(*this).GetPair(index));
    }

    V GetValueOrDefault(const K& key, V fallback) const {
        auto found = _keyToIndex.find(key);
        return found == _keyToIndex.end() ? std::move(fallback) : Slot(found->second)->value;
    }
    bool ContainsKey(const K& key) const { return _keyToIndex.contains(key); }
    /// The key's value, or nothing when it is absent.
    std::optional<V> TryGetValue(const K& key) const {
        auto found = _keyToIndex.find(key);
        if (found == _keyToIndex.end()) return std::nullopt;
        return Slot(found->second)->value;
    }
    void TryAdd(const K& key, V value) {
        if (!_keyToIndex.contains(key)) Add(key, std::move(value));
    }

    void Clear() {
        _pairs.clear();
        _keyToIndex.clear();
        _emptyCells.clear();
        ++_version;
    }

    /// After reading: appends a slot as the file gave it, before `Init` indexes the slots.
    void AppendRead(K key, V value) {
        _pairs.push_back(std::make_unique<Pair>(Pair{std::move(key), std::move(value)}));
    }

    /// The after-read step: records every slot's key, a later slot winning over an earlier one
    /// with an equal key (both stay in the list and in the file).
    void Init() {
        _keyToIndex.clear();
        for (std::int32_t index = 0; index < Count(); ++index)
            if (const Pair* pair = _pairs[static_cast<std::size_t>(index)].get())
                _keyToIndex.insert_or_assign(pair->key, index);
        ++_version;
    }

    /// A live walk over the slots, skipping emptied ones. Changing which slots are filled while a
    /// walk is under way makes its next step throw; replacing a present key's value does not.
    template <bool Keys>
    class Walk {
    public:
        class iterator {
        public:
            using iterator_category = std::input_iterator_tag;
            using value_type = std::conditional_t<Keys, K, V>;
            using difference_type = std::ptrdiff_t;
            using reference = const value_type&;
            using pointer = const value_type*;

            iterator() = default;
            iterator(const SaveDictionary* owner, std::int32_t index)
                : _owner(owner), _index(index), _version(owner->_version) {
                SkipEmpty();
            }
            reference operator*() const {
                const Pair* pair = _owner->_pairs[static_cast<std::size_t>(_index)].get();
                if constexpr (Keys)
                    return pair->key;
                else
                    return pair->value;
            }
            iterator& operator++() {
                if (_owner->_version != _version)
                    throw std::logic_error("the dictionary changed during a walk");
                ++_index;
                SkipEmpty();
                return *this;
            }
            void operator++(int) { ++*this; }
            bool operator==(const iterator& other) const { return _index == other._index; }

        private:
            void SkipEmpty() {
                while (_index < _owner->Count() && !_owner->_pairs[static_cast<std::size_t>(_index)])
                    ++_index;
            }
            const SaveDictionary* _owner = nullptr;
            std::int32_t _index = 0;
            std::uint64_t _version = 0;
        };

        explicit Walk(const SaveDictionary& owner) : _owner(&owner) {}
        iterator begin() const { return iterator(_owner, 0); }
        iterator end() const { return iterator(_owner, _owner->Count()); }

    private:
        const SaveDictionary* _owner;
    };

    Walk<true> Keys() const { return Walk<true>(*this); }
    Walk<false> Values() const { return Walk<false>(*this); }

    /// Equal contents slot by slot; what the tests of a round trip compare.
    friend bool operator==(const SaveDictionary& a, const SaveDictionary& b) {
        if (a.Count() != b.Count()) return false;
        for (std::int32_t i = 0; i < a.Count(); ++i) {
            const Pair* x = a.GetPair(i);
            const Pair* y = b.GetPair(i);
            if (!x != !y) return false;
            if (x && (x->key != y->key || !(x->value == y->value))) return false;
        }
        return true;
    }

private:
    std::int32_t Find(const K& key) const {
        auto found = _keyToIndex.find(key);
        if (found == _keyToIndex.end()) throw std::out_of_range("the key is not in the dictionary");
        return found->second;
    }
    Pair* Slot(std::int32_t index) const { return _pairs[static_cast<std::size_t>(index)].get(); }

    std::unordered_map<K, std::int32_t> _keyToIndex;
    std::deque<std::int32_t> _emptyCells;
    std::vector<std::unique_ptr<Pair>> _pairs;
    std::uint64_t _version = 0;
};

}  // namespace core
