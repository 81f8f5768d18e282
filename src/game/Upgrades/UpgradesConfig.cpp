/*
 * Turns the sheet's parallel columns into upgrade objects in two passes. The first gathers the
 * rows of each id into one record, and the second moves each record into a shared `core::Upgrade`.
 * Parsing again replaces the list instead of adding to it.
 */
#include "game/Upgrades/UpgradesConfig.h"

#include "engine/assets/Assets.h"

#include <map>

RAILHEAD_CONFIG(game::UpgradesConfig);

namespace game {

void UpgradesConfig::ParseData() {
    struct Rows {
        std::string id;
        std::vector<core::UpgradeCost> temporaryCost;
        std::vector<core::UpgradeCost> permanentCost;
        std::vector<double> effect;
    };
    const UpgradesConfig_Upgrades& columns = *Sheet;
    std::vector<Rows> records;
    std::map<std::string, std::size_t, std::less<>> index;
    for (std::size_t row = 0; row < columns.id.size(); ++row) {
        const std::string& key = columns.id[row];
        // The map holds positions, not pointers, because `records` may reallocate as it grows.
        // With ids A, B, A the third row finds position 0 and becomes A's level 1.
        auto [found, added] = index.try_emplace(key, records.size());
        if (added) records.push_back({key, {}, {}, {}});
        Rows& record = records[found->second];
        // `at` throws when a column is shorter than `id`, before `_upgrades` has been touched.
        record.effect.push_back(columns.effect.at(row));
        record.temporaryCost.push_back({"Coins", columns.temporary_cost.at(row)});
        record.permanentCost.push_back({"Coins", columns.permanent_cost.at(row)});
    }
    _upgrades.clear();
    for (Rows& record : records)
        _upgrades.push_back(std::make_shared<core::Upgrade>(
            record.id, std::string(core::CampaignModeGroup), std::move(record.temporaryCost),
            std::move(record.permanentCost), std::move(record.effect)));
}

}  // namespace game
