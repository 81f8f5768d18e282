#pragma once

// The experience each perk level needs, from the sheets.

#include "core/ExcelImporter/SheetColumns.h"
#include "engine/assets/Sheet.h"
#include "game/GameplayPerks/PerksSheets.h"

#include <boost/describe/class.hpp>

#include <utility>
#include <vector>

namespace game {

/// Perk levels by experience. The threshold of level i is D × E[i] / R: E[i] from the experience
/// sheet, D the difficulty of the stage (a stage beyond the table uses the last row) and R the run's
/// perk-cost reduction. Level 0 needs no experience; the last row is the highest level.
class IPerkExperienceConfig {
public:
    virtual ~IPerkExperienceConfig() = default;
    virtual int GetLevelForExperience(double exp, int stage, double expReduction) const = 0;
    /// Experience above the level's threshold and the width of the level; (1, 1), a full bar, at the
    /// highest level.
    virtual std::pair<double, double> GetExperienceProgress(double exp, int stage,
                                                            double expReduction) const = 0;
};

class CampaignPerkExperienceConfig final : public IPerkExperienceConfig, public core::ExcelParserAbstract {
public:
    /// Takes the experience of each level and the difficulty of each stage from the two sheets.
    void ParseData() override;
    int GetLevelForExperience(double exp, int stage, double expReduction) const override;
    std::pair<double, double> GetExperienceProgress(double exp, int stage,
                                                    double expReduction) const override;

    engine::Sheet<PerksConfig_CampaignExperience> Experience;
    engine::Sheet<PerksConfig_CampaignDifficulty> Difficulty;

private:
    double Threshold(int level, int stage, double expReduction) const;

    std::vector<double> _experienceLevels;      // E, by level
    std::vector<double> _experienceDifficulty;  // D, by stage

    BOOST_DESCRIBE_CLASS(CampaignPerkExperienceConfig, (IPerkExperienceConfig), (Experience, Difficulty), (),
                         ())
};

}  // namespace game
