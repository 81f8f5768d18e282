#pragma once

// Stats made of the contributions of owners, by kind.

#include "engine/rx/Subject.h"
#include "game/Stats/Stat.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace game {

/// The contributions of one owner, linked to it while they are in the list. The list unlinks what
/// it still holds when the owner goes.
template <typename T>
class StatContributions {
public:
    using Item = std::shared_ptr<Stat<T>>;

    explicit StatContributions(IUpdatableStat& owner) : _owner(owner) {}
    StatContributions(const StatContributions&) = delete;
    StatContributions& operator=(const StatContributions&) = delete;
    ~StatContributions() {
        for (const Item& item : _items) item->RemoveOwner(_owner);
    }

    void Add(Item item) {
        item->AddOwner(_owner);
        _items.push_back(std::move(item));
    }
    /// Removes the first occurrence; false when the list does not hold it.
    bool Remove(const Item& item) {
        auto it = std::ranges::find(_items, item);
        if (it == _items.end()) return false;
        item->RemoveOwner(_owner);
        _items.erase(it);
        return true;
    }
    bool Contains(const Item& item) const { return std::ranges::find(_items, item) != _items.end(); }
    const std::vector<Item>& Items() const { return _items; }
    double Sum() const {
        double sum = 0.0;
        for (const Item& item : _items) sum += static_cast<double>(item->Value());
        return sum;
    }

private:
    IUpdatableStat& _owner;
    std::vector<Item> _items;
};

/// What the owner stats share: the property name for the log, the dirty mark, the value and the
/// subject announced after every recompute, changed or not.
template <typename T>
class OwnerStat : public IUpdatableStat {
public:
    explicit OwnerStat(std::string propertyName) : _propertyName(std::move(propertyName)) {}
    OwnerStat(const OwnerStat&) = delete;
    OwnerStat& operator=(const OwnerStat&) = delete;

    T Value() const { return _value; }
    bool IsDirty() const override { return _isDirty; }
    void SetDirty(bool dirty) override { _isDirty = dirty; }
    const std::string& PropertyName() const { return _propertyName; }
    engine::Subject<>& StatChangedEvent() { return _statChanged; }

    void UpdateValue() final {
        _value = Compute();
        _statChanged.Publish();
    }

protected:
    virtual T Compute() const = 0;

private:
    std::string _propertyName;
    bool _isDirty = false;
    T _value{};
    engine::Subject<> _statChanged;
};

/// (base + Σ bonus) × (1 + Σ multiplier), worked out in the value's own type.
template <typename T>
class StandardStat : public OwnerStat<T> {
public:
    StandardStat(T baseValue, std::string propertyName)
        : OwnerStat<T>(std::move(propertyName)), _bonuses(*this), _multipliers(*this), _baseValue(baseValue) {
        this->UpdateValue();
    }

    void AddBonus(std::shared_ptr<Stat<T>> stat);
    void RemoveBonus(const std::shared_ptr<Stat<T>>& stat);
    void AddMultiplier(std::shared_ptr<Stat<double>> stat);
    void RemoveMultiplier(const std::shared_ptr<Stat<double>>& stat);

    T BaseValue() const { return _baseValue; }
    void SetBaseValue(T value) { _baseValue = value; }

protected:
    T Compute() const override;

    StatContributions<T> _bonuses;
    StatContributions<double> _multipliers;
    T _baseValue;
};

using StandardStatFloat = StandardStat<float>;
using StandardStatInt = StandardStat<int>;

/// The double stat may also be held at a minimum.
class StandardStatDouble final : public StandardStat<double> {
public:
    using StandardStat<double>::StandardStat;
    /// Takes effect at the next recompute.
    StandardStatDouble& ClampMin(double min) {
        _min = min;
        return *this;
    }

protected:
    double Compute() const override;

private:
    std::optional<double> _min;
};

/// Chances that shrink what is left: (1 − base) × Π (1 − bonus). A bonus of 1 or more is refused.
class PolynomialStatDouble final : public OwnerStat<double> {
public:
    PolynomialStatDouble(double baseValue, std::string propertyName);
    void AddBonus(std::shared_ptr<Stat<double>> stat);
    void RemoveBonus(const std::shared_ptr<Stat<double>>& stat);

protected:
    double Compute() const override;

private:
    StatContributions<double> _bonuses;
    // Refused bonuses stay linked, so they still mark the stat dirty; they are unlinked with it.
    StatContributions<double> _refused;
    double _baseValue;
};

/// Π (1 + debuff) × base × (1 + Σ buff). A contribution is a buff or a debuff by its sign when it
/// is added.
class DebuffStat final : public OwnerStat<double> {
public:
    DebuffStat(double baseValue, std::string propertyName);
    void AddBonus(std::shared_ptr<Stat<double>> stat);
    /// Removes the contribution from whichever list holds it, even when its sign has changed.
    void RemoveBonus(const std::shared_ptr<Stat<double>>& stat);

protected:
    double Compute() const override;

private:
    StatContributions<double> _buffs;
    StatContributions<double> _debuffs;
    double _baseValue;
};

/// Layers that soak up an amount from the last one in: a shield over a shield.
class LayersStatDouble final : public IUpdatableStat {
public:
    explicit LayersStatDouble(std::string propertyName);
    LayersStatDouble(const LayersStatDouble&) = delete;
    LayersStatDouble& operator=(const LayersStatDouble&) = delete;
    ~LayersStatDouble() override;

    double Value() const { return _value; }
    double MaxValue() const { return _maxValue; }
    bool IsDirty() const override { return _isDirty; }
    void SetDirty(bool dirty) override { _isDirty = dirty; }
    void UpdateValue() override;

    void AddBonus(std::shared_ptr<StatMaxDouble> layer);
    void RemoveBonus(const std::shared_ptr<StatMaxDouble>& layer);
    /// Returns the part of the amount the layers did not take. Emptied layers are dropped; the
    /// totals keep their numbers until the next recompute.
    double Absorb(double amount);
    std::size_t LayerCount() const { return _layers.size(); }

private:
    void Unlink(std::size_t index);

    std::string _propertyName;
    std::vector<std::shared_ptr<StatMaxDouble>> _layers;
    bool _isDirty = false;
    bool _updatesSuspended = false;
    double _value = 0.0;
    double _maxValue = 0.0;
};

}  // namespace game
