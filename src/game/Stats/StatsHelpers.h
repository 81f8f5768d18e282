#pragma once

#include "core/Upgrades/IUpgradesService.h"
#include "engine/base/Lifetime.h"

#include <functional>
#include <string>
#include <vector>

namespace game::StatsHelpers {

/// Runs `action` for every change of one of the `relevantUpgrades`.
engine::Disposable SubscribeOnUpgradesChange(core::IUpgradesEvents& upgradesEvents,
                                             std::function<void()> action,
                                             std::vector<std::string> relevantUpgrades);

}  // namespace game::StatsHelpers
