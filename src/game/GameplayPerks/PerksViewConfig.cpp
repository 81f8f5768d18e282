/*
 * Looks up a perk's card texts and sprite by id and falls back to another entry when the id is
 * unknown.
 */
#include "game/GameplayPerks/PerksViewConfig.h"

#include "engine/assets/Assets.h"
#include "engine/base/Log.h"

#include <stdexcept>

RAILHEAD_CONFIG(game::PerksViewConfig);

namespace game {

const PerksViewData& PerksViewConfig::GetViewData(std::string_view perkId) const {
    auto found = UpgradesViewData.find(perkId);
    if (found != UpgradesViewData.end()) return found->second;
    engine::log::Error("[PerksViewConfig] View data with key {} not found", perkId);
    if (UpgradesViewData.empty()) throw std::logic_error("the perk view configuration is empty");
    // The map is sorted, so with entries "b" and "c" an unknown "a" gets "b".
    return UpgradesViewData.begin()->second;
}

}  // namespace game
