/*
 * Computes stats from linked contributions, with one formula for each kind. An accepted
 * contribution is linked to the stat, the value is recomputed, and only then is the log line
 * written, so it shows the new total. The same order holds for removal. LayersStatDouble differs
 * in that Absorb uses its layers up: updates are suspended meanwhile, and the totals stay as they
 * were, with the dirty mark set, until the next UpdateValue.
 */
#include "game/Stats/OwnerStats.h"

#include "engine/base/Log.h"

#include <type_traits>

namespace game {

namespace {

// An int is logged as it is; other types are widened to double and shown with four decimals.
template <typename T>
void LogContribution(const std::string& property, std::string_view verb, const Stat<T>& stat, T total) {
    if constexpr (std::is_same_v<T, int>) {
        engine::log::Debug("[Stat] {} From source: {} {}: {} Total value: {}", property, stat.Source(), verb,
                           stat.Value(), total);
    } else {
        engine::log::Debug("[Stat] {} From source: {} {}: {:.4f} Total value: {:.4f}", property,
                           stat.Source(), verb, static_cast<double>(stat.Value()),
                           static_cast<double>(total));
    }
}

void LogMultiplier(const std::string& property, std::string_view verb, const Stat<double>& stat,
                   double total) {
    engine::log::Debug("[Stat] {} From source: {} {}: {:.4f} Total value: {:.4f}", property, stat.Source(),
                       verb, stat.Value(), total);
}

}  // namespace

template <typename T>
void StandardStat<T>::AddBonus(std::shared_ptr<Stat<T>> stat) {
    // The reference is taken before the move empties `stat`; the list then keeps the object alive
    // for the log call. The other Add methods that log do the same.
    const Stat<T>& added = *stat;
    _bonuses.Add(std::move(stat));
    this->UpdateValue();
    LogContribution(this->PropertyName(), "Add bonus", added, this->Value());
}

template <typename T>
void StandardStat<T>::RemoveBonus(const std::shared_ptr<Stat<T>>& stat) {
    // The result of Remove is not looked at: a contribution the list does not hold still causes a
    // recompute and a log line.
    _bonuses.Remove(stat);
    this->UpdateValue();
    LogContribution(this->PropertyName(), "Remove bonus", *stat, this->Value());
}

template <typename T>
void StandardStat<T>::AddMultiplier(std::shared_ptr<Stat<double>> stat) {
    const Stat<double>& added = *stat;
    _multipliers.Add(std::move(stat));
    this->UpdateValue();
    LogMultiplier(this->PropertyName(), "Add mult", added, static_cast<double>(this->Value()));
}

template <typename T>
void StandardStat<T>::RemoveMultiplier(const std::shared_ptr<Stat<double>>& stat) {
    _multipliers.Remove(stat);
    this->UpdateValue();
    LogMultiplier(this->PropertyName(), "Remove mult", *stat, static_cast<double>(this->Value()));
}

template <typename T>
T StandardStat<T>::Compute() const {
    if constexpr (std::is_same_v<T, float>) {
        float bonus = 0.0f;
        for (const auto& item : _bonuses.Items()) bonus += item->Value();
        const auto factor = static_cast<float>(1.0 + _multipliers.Sum());
        return (_baseValue + bonus) * factor;
    } else if constexpr (std::is_same_v<T, int>) {
        // The sum runs in double and the fraction is cut once, at the end: base 10, a bonus of 1
        // and a multiplier of 0.25 give 11 × 1.25 = 13.75, so 13. Negative results are cut towards
        // zero.
        double bonus = 0.0;
        for (const auto& item : _bonuses.Items()) bonus += item->Value();
        return static_cast<int>((_baseValue + bonus) * (1.0 + _multipliers.Sum()));
    } else {
        return (_baseValue + _bonuses.Sum()) * (1.0 + _multipliers.Sum());
    }
}

// The member templates are defined in this source file, so a StandardStat of another type needs
// its own line here to link.
template class StandardStat<double>;
template class StandardStat<float>;
template class StandardStat<int>;

// Raises values below the minimum and leaves the rest: with a minimum of 0.5, 0.3 becomes 0.5 and
// 0.8 stays. The first value, computed in the base constructor, does not come through here, since
// a virtual call there reaches StandardStat's own version.
double StandardStatDouble::Compute() const {
    const double value = StandardStat<double>::Compute();
    return _min && value < *_min ? *_min : value;
}

PolynomialStatDouble::PolynomialStatDouble(double baseValue, std::string propertyName)
    : OwnerStat<double>(std::move(propertyName)), _bonuses(*this), _refused(*this), _baseValue(baseValue) {
    // The base class constructor cannot call Compute, which is pure there, so the first value is
    // worked out here, once the lists and the base value exist.
    UpdateValue();
}

void PolynomialStatDouble::AddBonus(std::shared_ptr<Stat<double>> stat) {
    // At 1 the factor 1 − bonus would be 0 and wipe out the product; above 1 it would flip its
    // sign. The value is tested as it stands when added.
    if (stat->Value() >= 1.0) {
        engine::log::Error("ERROR: [Stat] {} From source: {} should be < 1", PropertyName(), stat->Source());
        _refused.Add(std::move(stat));
        return;
    }
    const Stat<double>& added = *stat;
    _bonuses.Add(std::move(stat));
    UpdateValue();
    LogContribution(PropertyName(), "Add bonus", added, Value());
}

void PolynomialStatDouble::RemoveBonus(const std::shared_ptr<Stat<double>>& stat) {
    // The caller need not know whether the bonus was refused: if it is not among the counted ones,
    // it is looked for among the refused.
    if (!_bonuses.Remove(stat)) _refused.Remove(stat);
    UpdateValue();
    LogContribution(PropertyName(), "Remove bonus", *stat, Value());
}

double PolynomialStatDouble::Compute() const {
    // The base is one more factor: base 0.2 with bonuses 0.5 and 0.1 gives 0.8 × 0.5 × 0.9 = 0.36.
    double product = 1.0 - _baseValue;
    for (const auto& item : _bonuses.Items()) product *= 1.0 - item->Value();
    return product;
}

DebuffStat::DebuffStat(double baseValue, std::string propertyName)
    : OwnerStat<double>(std::move(propertyName)), _buffs(*this), _debuffs(*this), _baseValue(baseValue) {
    UpdateValue();
}

void DebuffStat::AddBonus(std::shared_ptr<Stat<double>> stat) {
    const Stat<double>& added = *stat;
    // Zero counts as a buff, where it adds nothing to the sum.
    if (stat->Value() >= 0.0) {
        _buffs.Add(std::move(stat));
    } else {
        _debuffs.Add(std::move(stat));
    }
    UpdateValue();
    LogContribution(PropertyName(), "Add bonus", added, Value());
}

void DebuffStat::RemoveBonus(const std::shared_ptr<Stat<double>>& stat) {
    // The list its current sign points at first; a contribution whose sign has changed since it
    // was added sits in the other one.
    auto& likely = stat->Value() >= 0.0 ? _buffs : _debuffs;
    auto& other = stat->Value() >= 0.0 ? _debuffs : _buffs;
    if (!likely.Remove(stat)) other.Remove(stat);
    UpdateValue();
    LogContribution(PropertyName(), "Remove bonus", *stat, Value());
}

double DebuffStat::Compute() const {
    // Debuffs compound while buffs add up: base 10, debuffs -0.5 and -0.2 and two buffs of 0.25
    // give 0.5 × 0.8 × 10 × 1.5 = 6.
    double product = 1.0;
    for (const auto& item : _debuffs.Items()) product *= 1.0 + item->Value();
    return product * _baseValue * (1.0 + _buffs.Sum());
}

LayersStatDouble::LayersStatDouble(std::string propertyName) : _propertyName(std::move(propertyName)) {
    UpdateValue();
}

LayersStatDouble::~LayersStatDouble() {
    // Layers are shared and may outlive this stat, so each one must forget it as an owner.
    for (const auto& layer : _layers) layer->RemoveOwner(*this);
}

void LayersStatDouble::UpdateValue() {
    _value = 0.0;
    _maxValue = 0.0;
    for (const auto& layer : _layers) {
        _value += layer->Value();
        _maxValue += layer->MaxValue();
    }
}

void LayersStatDouble::AddBonus(std::shared_ptr<StatMaxDouble> layer) {
    layer->AddOwner(*this);
    _layers.push_back(layer);
    if (_updatesSuspended) return;
    UpdateValue();
    LogContribution<double>(_propertyName, "Add bonus", *layer, _value);
}

void LayersStatDouble::RemoveBonus(const std::shared_ptr<StatMaxDouble>& layer) {
    auto it = std::ranges::find(_layers, layer);
    if (it == _layers.end()) return;
    Unlink(static_cast<std::size_t>(it - _layers.begin()));
    if (_updatesSuspended) return;
    UpdateValue();
    LogContribution<double>(_propertyName, "Remove bonus", *layer, _value);
}

void LayersStatDouble::Unlink(std::size_t index) {
    // RemoveOwner is reached through the element, so it comes before the erase, which may drop the
    // last reference to the layer.
    _layers[index]->RemoveOwner(*this);
    _layers.erase(_layers.begin() + static_cast<std::ptrdiff_t>(index));
}

double LayersStatDouble::Absorb(double amount) {
    _updatesSuspended = true;
    double remaining = amount;
    double absorbed = 0.0;
    // Walks from the last layer to the first; dropping layer i shifts only layers already visited.
    // With layers of 30 and then 20, an amount of 35 empties and drops the 20, takes 15 from the
    // 30 and returns 0; an amount of 60 drops both and returns 10.
    for (std::size_t i = _layers.size(); i-- > 0 && remaining > 0.0;) {
        StatMaxDouble& layer = *_layers[i];
        const double take = std::min(layer.Value(), remaining);
        layer.DecreaseValue(take);
        // Unlink may destroy the layer, so `layer` must not be used after this.
        if (layer.Value() <= 0.0) Unlink(i);
        remaining -= take;
        absorbed += take;
    }
    _updatesSuspended = false;
    // The totals still hold the numbers from before the absorption; the mark tells that a
    // recompute is due.
    _isDirty = true;
    return amount - absorbed;
}

}  // namespace game
