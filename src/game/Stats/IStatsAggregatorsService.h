#pragma once

// The run's live stats by key.

#include "game/Stats/StatAggregator.h"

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
inline constexpr std::string_view PassivePerkExp = "PassivePerkExp";
inline constexpr std::string_view MiningResourceConversion = "MiningResourceConversion";
inline constexpr std::string_view PerkCostReduction = "PerkCostReduction";
}  // namespace StatAggregatorId

/// The live stats of a campaign run, by key. An aggregator fetched before the service initialised
/// is the same object afterwards, and sees its value change from 0.
class IStatsAggregatorsService {
public:
    virtual ~IStatsAggregatorsService() = default;
    /// Null, with the error line "Stat <id> not found", for a key that is not one of the run's.
    virtual StatAggregator* GetStat(std::string_view statId) = 0;
};

}  // namespace game
