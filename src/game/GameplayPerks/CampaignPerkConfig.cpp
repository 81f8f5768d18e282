#include "game/GameplayPerks/CampaignPerkConfig.h"

#include "engine/assets/Assets.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"

#include <algorithm>

RAILHEAD_CONFIG(game::CampaignPerkConfig);

namespace game {

void ReadAsset(const engine::assets::DataNode& node, PerkEffectCell& value,
               engine::assets::ReadContext& context) {
    value.Pairs.clear();
    if (node.IsNull() || (node.IsScalar() && node.scalar.empty())) return;
    if (!node.IsMap()) context.Fail(node, "expected stat values such as {railPiece: 1}");
    for (std::size_t i = 0; i < node.keys.size(); ++i) {
        auto scope = context.Field(node.keys[i]);
        const double number = engine::assets::ReadDouble(node.items[i], context);
        auto found = std::ranges::find(value.Pairs, node.keys[i], &std::pair<std::string, double>::first);
        if (found != value.Pairs.end())
            found->second = number;
        else
            value.Pairs.emplace_back(node.keys[i], number);
    }
}

engine::assets::DataNode WriteAsset(const PerkEffectCell& value) {
    engine::assets::DataNode map = engine::assets::DataNode::Map();
    for (const auto& [id, number] : value.Pairs)
        map.Set(id, engine::assets::DataNode::Scalar(engine::assets::FormatDouble(number)));
    return map;
}

void CampaignPerkConfig::ParseData() {
    _rows.clear();
    _byId.clear();
    _byGroup.clear();
    const PerkSheetColumns& columns = *Sheet;
    for (std::size_t row = 0; row < columns.id.size(); ++row) {
        auto perk = std::make_unique<PerkData>(
            PerkData{columns.id[row], columns.effect.at(row).Pairs, columns.group.at(row)});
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
    auto pick = [&random](const std::vector<const PerkData*>& perks) {
        return perks[static_cast<std::size_t>(random.Range(0, static_cast<int>(perks.size())))];
    };
    std::vector<const PerkData*> result;
    int left = std::min(count, static_cast<int>(_byGroup.size()));
    if (guaranteed && left > 0) {
        result.push_back(pick(*guaranteed));
        --left;
    }
    for (; left > 0 && !groups.empty(); --left) {
        const auto index = static_cast<std::size_t>(random.Range(0, static_cast<int>(groups.size())));
        result.push_back(pick(*groups[index]));
        groups.erase(groups.begin() + static_cast<std::ptrdiff_t>(index));
    }
    return result;
}

}  // namespace game
