/*
 * Ties stats to upgrades: one helper narrows the upgrade change stream to chosen keys, the others
 * copy an upgrade's effect at the time of the call into a contribution.
 */
#include "game/Stats/StatsHelpers.h"

#include "core/Upgrades/Upgrade.h"

#include <algorithm>

namespace game::StatsHelpers {

engine::Disposable SubscribeOnUpgradesChange(core::IUpgradesEvents& upgradesEvents,
                                             std::function<void()> action,
                                             std::vector<std::string> relevantUpgrades) {
    // The filter owns the key list and the subscriber owns the action, so neither depends on the
    // caller's variables; with an empty list nothing passes.
    return upgradesEvents.OnUpgradeChanged()
        .Where([keys = std::move(relevantUpgrades)](const core::UpgradeChangedEvent& change) {
            return std::ranges::find(keys, change.Key) != keys.end();
        })
        .Subscribe([action = std::move(action)] { action(); });
}

namespace {
double TotalEffect(const core::IUpgradesService& upgrades, std::string_view id) {
    const core::Upgrade* upgrade = upgrades.GetUpgrade(id);
    return upgrade ? upgrade->GetTotalUpgradeEffect() : 0.0;
}
}  // namespace

std::shared_ptr<Stat<double>> StatFromUpgrade(const core::IUpgradesService& upgrades, std::string_view id) {
    return std::make_shared<Stat<double>>(TotalEffect(upgrades, id), std::string(id));
}

std::shared_ptr<Stat<double>> StatMultiplierFromUpgrade(const core::IUpgradesService& upgrades,
                                                        std::string_view id) {
    // An effect of 25 gives 1.25, and an upgrade that is not found gives 1, which leaves a product
    // unchanged.
    return std::make_shared<Stat<double>>(1.0 + TotalEffect(upgrades, id) / 100.0, std::string(id));
}

}  // namespace game::StatsHelpers
