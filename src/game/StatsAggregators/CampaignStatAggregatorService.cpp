/*
 * Builds the run's stat aggregators and hands them out by key. Construction only creates them, so
 * pointers can be fetched before anything is computed; initialisation then subscribes each to its
 * sources and makes it compute, in the order they were added. Disposal silences them but keeps the
 * objects as long as the service lives.
 */
#include "game/StatsAggregators/CampaignStatAggregatorService.h"

#include "engine/base/Log.h"

namespace game {

CampaignStatAggregatorService::CampaignStatAggregatorService(core::IUpgradesService& upgrades,
                                                             core::IUpgradesEvents& upgradesEvents,
                                                             IBaseMiningStatConfig& mining,
                                                             IPerkEvents& perkEvents, IPerkService& perks,
                                                             IRailVehicleSpeedService& speed)
    : _sources{upgrades, upgradesEvents, mining, perkEvents, perks, speed} {
    auto add = [this]<typename Stat>(std::string_view key, std::type_identity<Stat>) {
        // Each aggregator keeps a reference to _sources, not a copy, so that struct must outlive
        // them; being declared before both lists, it is destroyed after them.
        _stats.emplace_back(std::string(key), std::make_unique<Stat>(_sources));
    };
    add(StatAggregatorId::MiningWorkerCount, std::type_identity<MiningWorkerCount>{});
    add(StatAggregatorId::MiningWorkerSpeed, std::type_identity<MiningWorkerMoveSpeed>{});
    add(StatAggregatorId::MiningWorkerAttack, std::type_identity<MiningWorkerMineSpeed>{});
    add(StatAggregatorId::MiningWorkerCapacity, std::type_identity<MiningWorkerMineCapacity>{});
    add(StatAggregatorId::RailPieceCount, std::type_identity<RailPieceCount>{});
    add(StatAggregatorId::RailVehicleSpeed, std::type_identity<TrainSpeed>{});
    add(StatAggregatorId::PassivePerkExp, std::type_identity<RailVehiclePassiveExp>{});
    add(StatAggregatorId::MiningResourceConversion, std::type_identity<MiningResourceConversion>{});
    add(StatAggregatorId::PerkCostReduction, std::type_identity<PerkCostReduction>{});
}

StatAggregator* CampaignStatAggregatorService::GetStat(std::string_view statId) {
    for (auto& [key, stat] : _stats)
        if (key == statId) return stat.get();
    engine::log::Error("Stat {} not found", statId);
    return nullptr;
}

void CampaignStatAggregatorService::Initialize() {
    for (auto& [key, stat] : _stats) stat->Initialize();
}

void CampaignStatAggregatorService::Dispose() {
    // Moving leaves null pointers in _stats, so the clear has to follow; a second call then finds
    // an empty list and does nothing.
    for (auto& [key, stat] : _stats) {
        stat->Dispose();
        _disposed.push_back(std::move(stat));  // readers may still hold it until the scene is freed
    }
    _stats.clear();
}

}  // namespace game
