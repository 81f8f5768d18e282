#include "game/Upgrades/UpgradesViewConfig.h"

#include "engine/assets/Assets.h"

#include <algorithm>
#include <stdexcept>

RAILHEAD_CONFIG(game::UpgradesViewConfig);

namespace game {

const UpgradeViewData& UpgradesViewConfig::GetViewData(std::string_view upgradeKey) const {
    auto found = std::ranges::find(UpgradesViewData, upgradeKey, &UpgradeViewData::Key);
    if (found == UpgradesViewData.end())
        throw std::out_of_range("no upgrade view data for " + std::string(upgradeKey));
    return *found;
}

}  // namespace game
