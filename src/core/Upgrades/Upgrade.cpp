/*
 * Holds one upgrade's two level counters against fixed cost and effect tables. The constructor
 * checks the tables and derives the top level from them. Levels then enter through the clamping
 * setters, whether bought, unlocked or loaded, which lets the getters index the tables without
 * bounds checks.
 */
#include "core/Upgrades/Upgrade.h"

#include <algorithm>
#include <stdexcept>

namespace core {

Upgrade::Upgrade(std::string key, std::string groupKey, std::vector<UpgradeCost> temporaryCostPerLevel,
                 std::vector<UpgradeCost> permanentCostPerLevel, std::vector<double> effectPerLevel,
                 bool isLocked)
    : _key(std::move(key)),
      _groupKey(std::move(groupKey)),
      _temporaryCost(std::move(temporaryCostPerLevel)),
      _permanentCost(std::move(permanentCostPerLevel)),
      _effect(std::move(effectPerLevel)),
      _isLocked(isLocked) {
    // The message reads `_key`, because the parameter `key` has already been moved from.
    if (_effect.empty() || _temporaryCost.size() != _effect.size() || _permanentCost.size() != _effect.size())
        throw std::invalid_argument("upgrade " + _key +
                                    " needs one cost of each kind and one effect per level");
    // Four entries give levels 0 to 3. The check above rules out an empty table, so this is at
    // least 0 and `Clamp` gets a valid range.
    _maxLevel = static_cast<int>(_effect.size()) - 1;
}

int Upgrade::Clamp(int level) const { return std::clamp(level, 0, _maxLevel); }

double Upgrade::GetTotalUpgradeEffect() const {
    // Both tracks are kept at 0 or more, so the sum only needs its upper cap (and cannot overflow).
    return _effect[static_cast<std::size_t>(std::min(GetTotalLevel(), _maxLevel))];
}

// With a maximum of 3 and levels 1 and 1, this reads entry 3; from total 3 on it equals the
// current effect.
double Upgrade::GetNextTotalUpgradeEffect() const {
    return _effect[static_cast<std::size_t>(std::min(GetTotalLevel() + 1, _maxLevel))];
}

// Needs no cap, since the setter keeps this track within the table.
double Upgrade::GetPermanentUpgradeEffect() const {
    return _effect[static_cast<std::size_t>(_permanentLevel)];
}

double Upgrade::GetNextPermanentUpgradeEffect() const {
    return _effect[static_cast<std::size_t>(std::min(_permanentLevel + 1, _maxLevel))];
}

// At level 0 this is entry 1. The reference points into this upgrade's own table.
const UpgradeCost& Upgrade::GetNextTemporaryUpgradeCost() const {
    return _temporaryCost[static_cast<std::size_t>(std::min(_temporaryLevel + 1, _maxLevel))];
}

const UpgradeCost& Upgrade::GetNextPermanentUpgradeCost() const {
    return _permanentCost[static_cast<std::size_t>(std::min(_permanentLevel + 1, _maxLevel))];
}

void Upgrade::SetTemporaryLevel(int level) { _temporaryLevel = Clamp(level); }

void Upgrade::SetPermanentLevel(int level) { _permanentLevel = Clamp(level); }

void Upgrade::Unlock() {
    _isLocked = false;
    SetTemporaryLevel(0);
}

// Does not compare `data.Key` with its own key; the caller has to match them.
void Upgrade::LoadSavedData(const UpgradeSaveData& data) {
    SetTemporaryLevel(data.TemporaryLevel);
    SetPermanentLevel(data.PermanentLevel);
    _isLocked = data.IsLocked;
}

UpgradeSaveData Upgrade::ToSaveData() const { return {_key, _temporaryLevel, _permanentLevel, _isLocked}; }

}  // namespace core
