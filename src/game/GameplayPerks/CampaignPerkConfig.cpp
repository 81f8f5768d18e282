/*
 * Turns the columns of the perk sheet into one owned PerkData per row and draws random perk
 * choices from them. ParseData fills the row store together with two indexes, by id and by group,
 * whose raw pointers refer into that store. Lookups and draws read only the indexes, so before the
 * first parse a lookup finds nothing and a draw comes back empty.
 */
#include "game/GameplayPerks/CampaignPerkConfig.h"

#include "engine/assets/Assets.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"

#include <algorithm>

RAILHEAD_CONFIG(game::CampaignPerkConfig);

namespace game {

void CampaignPerkConfig::ParseData() {
    // A repeated parse starts from empty tables, since the pointers in both indexes die with the
    // rows.
    _rows.clear();
    _byId.clear();
    _byGroup.clear();
    const PerksConfig_Perks& columns = *Sheet;
    // The id column sets the number of rows; at() throws when the effect or group column is
    // shorter, instead of reading past its end.
    for (std::size_t row = 0; row < columns.id.size(); ++row) {
        std::vector<std::pair<std::string, double>> stats;
        for (const auto& [statId, value] : columns.effect.at(row).stringDoubleObjects) {
            // A stat named twice in one cell keeps its first place and takes the later value.
            auto same = std::ranges::find(stats, statId, &std::pair<std::string, double>::first);
            if (same != stats.end())
                same->second = value;
            else
                stats.emplace_back(statId, value);
        }
        auto perk =
            std::make_unique<PerkData>(PerkData{columns.id[row], std::move(stats), columns.group.at(row)});
        // The pointer outlives the move into _rows below, because the PerkData stays where it is
        // on the heap and only its owner moves.
        _byId.try_emplace(perk->Id, perk.get());
        auto group = std::ranges::find(_byGroup, perk->Group,
                                       &std::pair<std::string, std::vector<const PerkData*>>::first);
        if (group == _byGroup.end()) group = _byGroup.insert(_byGroup.end(), {perk->Group, {}});
        group->second.push_back(perk.get());
        _rows.push_back(std::move(perk));
    }
}

const PerkData* CampaignPerkConfig::GetPerkById(std::string_view id) const {
    auto found = _byId.find(id);
    if (found != _byId.end()) return found->second;
    engine::log::Error("[GameplayPerks] Perk with id {} not found", id);
    return nullptr;
}

std::vector<const PerkData*> CampaignPerkConfig::GetRandomPerks(int count, engine::Random& random) const {
    std::vector<const std::vector<const PerkData*>*> groups;
    const std::vector<const PerkData*>* guaranteed = nullptr;
    for (const auto& [name, perks] : _byGroup) {
        if (name == GuaranteedPerkGroup)
            guaranteed = &perks;
        else
            groups.push_back(&perks);
    }
    // A group comes into being together with its first perk, so the list drawn from here is not
    // empty.
    auto pick = [&random](const std::vector<const PerkData*>& perks) {
        return perks[static_cast<std::size_t>(random.Range(0, static_cast<int>(perks.size())))];
    };
    std::vector<const PerkData*> result;
    // With 4 groups, one of them guaranteed, a count of 3 gives one guaranteed perk and two from
    // other groups, and a count of 5 is cut to 4. A count of 0 or less gives an empty result.
    int left = std::min(count, static_cast<int>(_byGroup.size()));
    if (guaranteed && left > 0) {
        result.push_back(pick(*guaranteed));
        --left;
    }
    for (; left > 0 && !groups.empty(); --left) {
        const auto index = static_cast<std::size_t>(random.Range(0, static_cast<int>(groups.size())));
        result.push_back(pick(*groups[index]));
        // Taking the drawn group out is what keeps two perks of one draw from sharing a group.
        groups.erase(groups.begin() + static_cast<std::ptrdiff_t>(index));
    }
    return result;
}

}  // namespace game
