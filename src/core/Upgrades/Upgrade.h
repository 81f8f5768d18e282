#pragma once

// One upgrade: its levels, costs and saved state.

#include <string>
#include <vector>

namespace core {

/// A price in one currency.
struct UpgradeCost {
    std::string Type;  // a wallet currency name
    double Amount = 0.0;
};

/// What the save keeps of an upgrade.
struct UpgradeSaveData {
    std::string Key;
    int TemporaryLevel = 0;
    int PermanentLevel = 0;
    bool IsLocked = false;
};

/// One upgrade: a named bonus with levels 0 to `MaxLevel()` on two tracks, temporary and permanent,
/// whose sum (the total level) picks the effect the run's stats read. Each track is kept within
/// 0..`MaxLevel()` on every set and load, so a level from the save never indexes outside the tables;
/// the total may exceed the maximum, and every effect lookup by total caps it there.
///
/// Entry i of a cost table is the price of reaching level i on that track, so entry 0 is never
/// charged while there is a level above it. Entry i of the effect table is the effect at total level i.
class Upgrade {
public:
    /// The three tables must be non-empty and of one length, `MaxLevel()` + 1; throws
    /// `std::invalid_argument` otherwise.
    Upgrade(std::string key, std::string groupKey, std::vector<UpgradeCost> temporaryCostPerLevel,
            std::vector<UpgradeCost> permanentCostPerLevel, std::vector<double> effectPerLevel,
            bool isLocked = false);

    const std::string& Key() const { return _key; }
    const std::string& GroupKey() const { return _groupKey; }
    int MaxLevel() const { return _maxLevel; }
    const std::vector<UpgradeCost>& TemporaryCostPerLevel() const { return _temporaryCost; }
    const std::vector<UpgradeCost>& PermanentCostPerLevel() const { return _permanentCost; }
    const std::vector<double>& EffectPerLevel() const { return _effect; }

    int TemporaryLevel() const { return _temporaryLevel; }
    int PermanentLevel() const { return _permanentLevel; }
    bool IsLocked() const { return _isLocked; }

    int GetTotalLevel() const { return _temporaryLevel + _permanentLevel; }
    double GetTotalUpgradeEffect() const;
    double GetNextTotalUpgradeEffect() const;
    double GetPermanentUpgradeEffect() const;
    double GetNextPermanentUpgradeEffect() const;
    /// The price of the next level of the track; at the maximum, the price of the last level.
    const UpgradeCost& GetNextTemporaryUpgradeCost() const;
    const UpgradeCost& GetNextPermanentUpgradeCost() const;

    bool IsAtTotalMaxLevel() const { return GetTotalLevel() >= _maxLevel; }
    bool IsAtMaxTemporaryLevel() const { return _temporaryLevel >= _maxLevel; }
    bool IsAtMaxPermanentLevel() const { return _permanentLevel >= _maxLevel; }

    /// Kept within 0..`MaxLevel()`.
    void SetTemporaryLevel(int level);
    void SetPermanentLevel(int level);
    void IncreaseTemporaryLevel() { SetTemporaryLevel(_temporaryLevel + 1); }
    void IncreasePermanentLevel() { SetPermanentLevel(_permanentLevel + 1); }
    void ResetTemporaryLevel() { _temporaryLevel = 0; }
    /// Clears the lock and the temporary level; the permanent level stays.
    void Unlock();

    void LoadSavedData(const UpgradeSaveData& data);
    UpgradeSaveData ToSaveData() const;

private:
    int Clamp(int level) const;

    std::string _key;
    std::string _groupKey;
    std::vector<UpgradeCost> _temporaryCost;
    std::vector<UpgradeCost> _permanentCost;
    std::vector<double> _effect;
    int _maxLevel = 0;
    int _temporaryLevel = 0;
    int _permanentLevel = 0;
    bool _isLocked = false;
};

}  // namespace core
