/*
 * Reads an upgrade's levels straight from the save and writes them through a command. An upgrade
 * with no entry loads as unlocked, with both levels 0.
 */
#include "game/Upgrades/UpgradesRepository.h"

namespace game {

void UpgradesRepository::Save(std::string_view upgradeKey, const core::UpgradeSaveData& data) {
    _save.Apply(UpgradesWriteCommand(std::string(upgradeKey), data));
}

core::UpgradeSaveData UpgradesRepository::Load(std::string_view upgradeKey) const {
    std::string key(upgradeKey);
    if (auto saved = _save.Save().UpgradesSave.Upgrades.TryGetValue(key))
        return {key, saved->TemporaryLevel, saved->PermanentLevel, saved->IsLocked};
    return {key, 0, 0, false};
}

}  // namespace game
