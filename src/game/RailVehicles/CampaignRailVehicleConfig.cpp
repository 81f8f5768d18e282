/*
 * Serves the train's stage values from four parallel lists, filled either from the difficulty
 * sheet or directly through SetStages. Every getter goes through StageValue, which turns an
 * out-of-range level into the nearest row with a warning.
 */
#include "game/RailVehicles/CampaignRailVehicleConfig.h"

#include "engine/assets/Assets.h"
#include "engine/base/Log.h"

RAILHEAD_CONFIG(game::CampaignRailVehicleConfig);

namespace game {

namespace {

// With five rows, level 7 gives row 4 and level -1 gives row 0; an empty list gives zero.
template <typename T>
T StageValue(const std::vector<T>& list, int level, std::string_view what) {
    // The sign is tested before the cast, as a negative level would become a huge index.
    if (level >= 0 && static_cast<std::size_t>(level) < list.size())
        return list[static_cast<std::size_t>(level)];
    engine::log::Warning("Level {} is out of range. Returning default {}.", level, what);
    if (list.empty()) return T{};
    return level < 0 ? list.front() : list.back();
}

}  // namespace

void CampaignRailVehicleConfig::LoadTrainSpeedData() {
    const auto& columns = *Difficulty;
    // Cleared first, so that loading again replaces the rows instead of appending to them.
    _startSpeedList.clear();
    _accelerationList.clear();
    _maxDistanceList.clear();
    _maxCoinsList.clear();
    // The stage column only sets the number of rows: a level picks a row by its position, not by
    // the stage written in it.
    for (std::size_t row = 0; row < columns.stage.size(); ++row) {
        _startSpeedList.push_back(columns.base_speed[row]);
        _accelerationList.push_back(columns.base_acceleration[row]);
        _maxDistanceList.push_back(columns.max_distance[row]);
        _maxCoinsList.push_back(columns.max_coins[row]);
    }
}

void CampaignRailVehicleConfig::SetStages(std::vector<double> startSpeeds, std::vector<double> accelerations,
                                          std::vector<int> maxDistances, std::vector<double> maxCoins) {
    _startSpeedList = std::move(startSpeeds);
    _accelerationList = std::move(accelerations);
    _maxDistanceList = std::move(maxDistances);
    _maxCoinsList = std::move(maxCoins);
}

double CampaignRailVehicleConfig::GetAcceleration(int level) const {
    return StageValue(_accelerationList, level, "acceleration");
}
double CampaignRailVehicleConfig::GetStartSpeed(int level) const {
    return StageValue(_startSpeedList, level, "start speed");
}
int CampaignRailVehicleConfig::GetMaxDistance(int level) const {
    return StageValue(_maxDistanceList, level, "max distance");
}
double CampaignRailVehicleConfig::GetMaxCoins(int level) const {
    return StageValue(_maxCoinsList, level, "max coins");
}

}  // namespace game
