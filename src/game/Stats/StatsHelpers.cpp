#include "game/Stats/StatsHelpers.h"

#include <algorithm>

namespace game::StatsHelpers {

engine::Disposable SubscribeOnUpgradesChange(core::IUpgradesEvents& upgradesEvents,
                                             std::function<void()> action,
                                             std::vector<std::string> relevantUpgrades) {
    return upgradesEvents.OnUpgradeChanged()
        .Where([keys = std::move(relevantUpgrades)](const core::UpgradeChangedEvent& change) {
            return std::ranges::find(keys, change.Key) != keys.end();
        })
        .Subscribe([action = std::move(action)] { action(); });
}

}  // namespace game::StatsHelpers
