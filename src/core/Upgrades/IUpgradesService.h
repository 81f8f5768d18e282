#pragma once

// Upgrades, their levels and their events, as features use them.

#include "core/Upgrades/Upgrade.h"
#include "engine/rx/Subject.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace core {

/// The groups of upgrades; group keys are compared as text, the member's name.
enum class UpgradeGroup { CampaignMode = 0 };
inline constexpr std::string_view CampaignModeGroup = "CampaignMode";

/// Published once per change, inside the changing call and after its save command was applied.
struct UpgradeChangedEvent {
    std::string Key;
    core::Upgrade* Upgrade = nullptr;  // the shared upgrade, with its new levels
};

class IUpgradesEvents {
public:
    virtual ~IUpgradesEvents() = default;
    virtual engine::Subject<UpgradeChangedEvent>& OnUpgradeChanged() = 0;
};

/// Where the upgrades' levels are kept: the saved game.
class IUpgradesRepository {
public:
    virtual ~IUpgradesRepository() = default;
    virtual void Save(std::string_view upgradeKey, const UpgradeSaveData& data) = 0;
    /// The saved levels, or {key, 0, 0, unlocked} when the save has none.
    virtual UpgradeSaveData Load(std::string_view upgradeKey) const = 0;
};

/// The designer's list of upgrades. The same objects on every call.
class IUpgradesConfigurations {
public:
    virtual ~IUpgradesConfigurations() = default;
    virtual const std::vector<std::shared_ptr<Upgrade>>& GetUpgrades() const = 0;
};

/// Upgrade levels, costs and effects by key, and buying them.
class IUpgradesService {
public:
    virtual ~IUpgradesService() = default;
    /// In configuration order.
    virtual std::vector<Upgrade*> GetAllUpgrades() const = 0;
    /// Null, with an error line, for a key that is not configured.
    virtual Upgrade* GetUpgrade(std::string_view key) const = 0;
    virtual std::vector<Upgrade*> GetUpgradesByGroup(std::string_view groupKey) const = 0;
    virtual void ResetAllTemporaryUpgrades() = 0;
    /// Buys one level of the track (or the unlock of a locked upgrade) at the track's next cost,
    /// without checking the balance: the seller checks first. A buy at the track's maximum takes
    /// nothing and changes nothing. Returns whether anything was bought. Throws
    /// `std::invalid_argument` for a key that is not configured, before anything changes.
    virtual bool IncreaseOrUnlockTemporaryUpgrade(std::string_view key) = 0;
    virtual bool IncreaseOrUnlockPermanentUpgrade(std::string_view key) = 0;
};

}  // namespace core
