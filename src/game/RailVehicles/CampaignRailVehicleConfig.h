#pragma once

// The stages' speeds, lengths and coins, from their sheet.

#include "core/ExcelImporter/SheetColumns.h"
#include "engine/assets/Sheet.h"
#include "game/GameplayPerks/PerksSheets.h"

#include <boost/describe/class.hpp>

#include <string_view>
#include <vector>

namespace game {

/// The stage values of the train, by zero-based stage index.
class IRailVehicleConfig {
public:
    virtual ~IRailVehicleConfig() = default;
    virtual double GetAcceleration(int level) const = 0;
    virtual double GetStartSpeed(int level) const = 0;
    virtual int GetMaxDistance(int level) const = 0;
    virtual double GetMaxCoins(int level) const = 0;
};

/// One row per stage, from the sheet "PerksConfig_CampaignDifficulty". A stage past the sheet
/// plays its last row, with a warning.
class CampaignRailVehicleConfig final : public IRailVehicleConfig, public core::ExcelParserAbstract {
public:
    double GetAcceleration(int level) const override;
    double GetStartSpeed(int level) const override;
    int GetMaxDistance(int level) const override;
    double GetMaxCoins(int level) const override;

    /// Takes the lists from the sheet once it is read.
    void ParseData() override { LoadTrainSpeedData(); }
    void LoadTrainSpeedData();

    /// For tests and tools: the stages given directly.
    void SetStages(std::vector<double> startSpeeds, std::vector<double> accelerations,
                   std::vector<int> maxDistances, std::vector<double> maxCoins);

private:
    engine::Sheet<PerksConfig_CampaignDifficulty> Difficulty;

    std::vector<double> _startSpeedList;
    std::vector<double> _accelerationList;
    std::vector<int> _maxDistanceList;
    std::vector<double> _maxCoinsList;

    BOOST_DESCRIBE_CLASS(CampaignRailVehicleConfig, (IRailVehicleConfig), (), (), (Difficulty))
};

}  // namespace game
