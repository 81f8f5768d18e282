#pragma once

// Stats that combine contributions by a fixed rule.

#include <algorithm>
#include <concepts>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace game {

/// A stat that combines contributions by a fixed rule. Changing a contribution only marks its owners
/// dirty; whoever drives the stats calls `UpdateValue()` on the dirty ones and clears the mark.
class IUpdatableStat {
public:
    virtual ~IUpdatableStat() = default;
    virtual void UpdateValue() = 0;
    virtual bool IsDirty() const = 0;
    virtual void SetDirty(bool dirty) = 0;
};

/// One contribution to owner stats: a value and the name of where it comes from. An owner that is
/// destroyed unlinks itself, so a contribution may outlive the stats it feeds.
template <typename T>
class Stat {
public:
    Stat(T value, std::string source) : _value(value), _source(std::move(source)) {}
    Stat(const Stat&) = delete;
    Stat& operator=(const Stat&) = delete;
    virtual ~Stat() = default;

    T Value() const { return _value; }
    const std::string& Source() const { return _source; }

    /// The same owner may be added twice; it is then removed one occurrence at a time.
    void AddOwner(IUpdatableStat& owner) { _owners.push_back(&owner); }
    void RemoveOwner(IUpdatableStat& owner) {
        if (auto it = std::ranges::find(_owners, &owner); it != _owners.end()) _owners.erase(it);
    }
    std::size_t OwnerCount() const { return _owners.size(); }

    /// An equal value changes nothing; another one marks every owner dirty.
    void ChangeValue(T value) {
        if (value == _value) return;
        _value = value;
        for (IUpdatableStat* owner : _owners) owner->SetDirty(true);
    }

protected:
    T _value;

private:
    std::string _source;
    std::vector<IUpdatableStat*> _owners;
};

/// A layer that can be worn down: `MaxValue` keeps the value it was made with.
class StatMaxDouble : public Stat<double> {
public:
    StatMaxDouble(double value, std::string source)
        : Stat<double>(value, std::move(source)), _maxValue(value) {}

    double MaxValue() const { return _maxValue; }
    /// Wears the layer down without marking its owners.
    void DecreaseValue(double amount) { _value -= amount; }

private:
    double _maxValue;
};

/// Appends the stat to the list its driver walks, and hands it back for chaining.
template <typename S>
requires std::derived_from<S, IUpdatableStat> S& RegisterForUpdates(S& stat,
                                                                    std::vector<IUpdatableStat*>& list) {
    list.push_back(&stat);
    return stat;
}

}  // namespace game
