#pragma once

#include "game/CampaignStats/StatAggregator.h"

#include <string_view>

namespace game {

/// The keys of the run's live stats.
namespace StatAggregatorId {
inline constexpr std::string_view MiningWorkerCount = "MiningWorkerCount";
inline constexpr std::string_view MiningWorkerSpeed = "MiningWorkerMoveSpeed";
inline constexpr std::string_view MiningWorkerAttack = "MiningWorkerMineSpeed";
inline constexpr std::string_view MiningWorkerCapacity = "MiningWorkerMineCapacity";
inline constexpr std::string_view RailPieceCount = "RailPieceCount";
inline constexpr std::string_view RailVehicleSpeed = "RailVehicleSpeed";
}  // namespace StatAggregatorId

/// The live stats of a run, by key.
class IStatsAggregatorsService {
public:
    virtual ~IStatsAggregatorsService() = default;
    /// The aggregator of that key; an unknown key is logged as an error and gives null.
    virtual StatAggregator* GetStat(std::string_view statId) = 0;
};

}  // namespace game
