#pragma once

// The saved upgrade levels, with their command.

#include "core/Upgrades/IUpgradesService.h"
#include "game/SaveGame/SaveCommands.h"

#include <boost/describe/class.hpp>

namespace game {

/// Sets one upgrade's levels and lock in the save.
class UpgradesWriteCommand final : public BatchCommand {
public:
    UpgradesWriteCommand(std::string upgradeKey, core::UpgradeSaveData upgrade)
        : UpgradeKey(std::move(upgradeKey)), Upgrade(std::move(upgrade)) {}
    void Execute() override {
        Save().UpgradesSave.Upgrades.Set(
            UpgradeKey, UpgradeDto{Upgrade.TemporaryLevel, Upgrade.PermanentLevel, Upgrade.IsLocked});
    }

    std::string UpgradeKey;
    core::UpgradeSaveData Upgrade;
};

/// The upgrades' levels in the save. An entry appears at an upgrade's first change and is never
/// removed, also when the configuration no longer has the upgrade.
class UpgradesRepository final : public core::IUpgradesRepository {
public:
    explicit UpgradesRepository(ICommandApplier& save) : _save(save) {}

    void Save(std::string_view upgradeKey, const core::UpgradeSaveData& data) override;
    core::UpgradeSaveData Load(std::string_view upgradeKey) const override;

private:
    ICommandApplier& _save;

    BOOST_DESCRIBE_CLASS(UpgradesRepository, (core::IUpgradesRepository), (), (), ())
};

}  // namespace game
