#pragma once

// Helpers for stats that follow upgrades: change listeners and upgrade contributions.

#include "core/Upgrades/IUpgradesService.h"
#include "engine/base/Lifetime.h"
#include "game/Stats/Stat.h"

#include <memory>
#include <string_view>

#include <functional>
#include <string>
#include <vector>

namespace game::StatsHelpers {

/// Runs `action` for every change of one of the `relevantUpgrades`.
engine::Disposable SubscribeOnUpgradesChange(core::IUpgradesEvents& upgradesEvents,
                                             std::function<void()> action,
                                             std::vector<std::string> relevantUpgrades);

/// A contribution of the upgrade's total effect, named after the upgrade; 0 (with the service's
/// error line) for a key that is not configured.
std::shared_ptr<Stat<double>> StatFromUpgrade(const core::IUpgradesService& upgrades, std::string_view id);
/// The same as a factor: 1 + effect / 100.
std::shared_ptr<Stat<double>> StatMultiplierFromUpgrade(const core::IUpgradesService& upgrades,
                                                        std::string_view id);

}  // namespace game::StatsHelpers
