/*
 * Sells upgrade levels and keeps the save and the listeners in step with them. `Initialize` must
 * run first: it indexes the configured upgrades by key and puts the saved levels into them. The
 * objects stay owned by the configuration, and this service holds plain pointers to them. Both
 * buying calls go through `Buy`, and every level change made here ends in `Changed`, which saves
 * and then publishes.
 */
#include "core/Upgrades/UpgradesService.h"

#include "engine/base/Log.h"

#include <algorithm>
#include <stdexcept>

namespace core {

UpgradesService::UpgradesService(IUpgradesConfigurations& configurations, IUpgradesRepository& repository,
                                 IUpgradesEvents& events, IPlayerWalletService& wallet)
    : _configurations(configurations), _repository(repository), _events(events), _wallet(wallet) {}

void UpgradesService::Initialize() {
    for (const auto& upgrade : _configurations.GetUpgrades()) {
        // `try_emplace` leaves an existing entry alone and returns it, which is how a repeated key
        // is noticed. Keys A, B, A end as the order A, B, with A pointing to the third entry.
        auto [found, added] = _byKey.try_emplace(upgrade->Key(), upgrade.get());
        if (added) {
            _order.push_back(upgrade.get());
        } else {  // a later entry of the same key takes the earlier one's place
            std::ranges::replace(_order, found->second, upgrade.get());
            found->second = upgrade.get();
        }
    }
    // A separate pass, so that an upgrade replaced by a later duplicate is not loaded.
    for (Upgrade* upgrade : _order) {
        UpgradeSaveData data = _repository.Load(upgrade->Key());
        // Data under another key is skipped, and the upgrade keeps its configured levels and lock.
        if (data.Key.empty() || data.Key != upgrade->Key()) continue;
        upgrade->LoadSavedData(data);
    }
}

std::vector<Upgrade*> UpgradesService::GetAllUpgrades() const { return _order; }

Upgrade* UpgradesService::GetUpgrade(std::string_view key) const {
    auto found = _byKey.find(key);
    if (found != _byKey.end()) return found->second;
    engine::log::Error("Upgrade with key {} not found!", key);
    return nullptr;
}

std::vector<Upgrade*> UpgradesService::GetUpgradesByGroup(std::string_view groupKey) const {
    std::vector<Upgrade*> group;
    std::ranges::copy_if(_order, std::back_inserter(group),
                         [groupKey](const Upgrade* upgrade) { return upgrade->GroupKey() == groupKey; });
    return group;
}

// Saves and publishes for each upgrade, even one whose temporary level was already 0.
void UpgradesService::ResetAllTemporaryUpgrades() {
    for (Upgrade* upgrade : _order) {
        upgrade->ResetTemporaryLevel();
        Changed(*upgrade);
    }
}

bool UpgradesService::IncreaseOrUnlockTemporaryUpgrade(std::string_view key) {
    return Buy(key, Track::Temporary);
}

bool UpgradesService::IncreaseOrUnlockPermanentUpgrade(std::string_view key) {
    return Buy(key, Track::Permanent);
}

Upgrade& UpgradesService::Require(std::string_view key) const {
    auto found = _byKey.find(key);
    if (found == _byKey.end()) throw std::invalid_argument("no upgrade with key " + std::string(key));
    return *found->second;
}

// A locked upgrade skips the maximum check, pays the chosen track's next cost and gains no level:
// the first buy just unlocks it.
bool UpgradesService::Buy(std::string_view key, Track track) {
    Upgrade& upgrade = Require(key);
    const bool temporary = track == Track::Temporary;
    // A level that does not exist is not sold: the price of the last level would buy nothing.
    if (!upgrade.IsLocked() &&
        (temporary ? upgrade.IsAtMaxTemporaryLevel() : upgrade.IsAtMaxPermanentLevel()))
        return false;
    const UpgradeCost cost =
        temporary ? upgrade.GetNextTemporaryUpgradeCost() : upgrade.GetNextPermanentUpgradeCost();
    // Payment comes before the level change, so an exception thrown here leaves the upgrade as it
    // was.
    _wallet.SubtractCurrency(cost.Type, cost.Amount);
    if (upgrade.IsLocked())
        upgrade.Unlock();
    else if (temporary)
        upgrade.IncreaseTemporaryLevel();
    else
        upgrade.IncreasePermanentLevel();
    Changed(upgrade);
    return true;
}

void UpgradesService::Changed(Upgrade& upgrade) {
    _repository.Save(upgrade.Key(), upgrade.ToSaveData());
    _events.OnUpgradeChanged().Publish({upgrade.Key(), &upgrade});
}

}  // namespace core
