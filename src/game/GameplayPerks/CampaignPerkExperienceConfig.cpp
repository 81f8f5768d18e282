/*
 * Copies the level and stage columns out of their sheets and turns a run's experience into a perk
 * level and a bar position. Both queries rest on Threshold, so level and bar agree as long as they
 * get the same stage and reduction.
 */
#include "game/GameplayPerks/CampaignPerkExperienceConfig.h"

#include "engine/assets/Assets.h"
#include "game/ProgressionSystem/IProgressionService.h"

RAILHEAD_CONFIG(game::CampaignPerkExperienceConfig);

namespace game {

void CampaignPerkExperienceConfig::ParseData() {
    _experienceLevels = Experience->exp;
    _experienceDifficulty = Difficulty->difficulty;
}

double CampaignPerkExperienceConfig::Threshold(int level, int stage, double expReduction) const {
    const std::vector<double>& difficulty = _experienceDifficulty;
    const double stageDifficulty = difficulty.empty() ? 1.0 : difficulty[StageRow(stage, difficulty.size())];
    // With difficulty 2, a level value of 30 and a reduction of 1.5 the threshold is 2 * 30 / 1.5
    // = 40. The level must be a row of the table and the reduction above 0.
    return stageDifficulty * _experienceLevels[static_cast<std::size_t>(level)] / expReduction;
}

int CampaignPerkExperienceConfig::GetLevelForExperience(double exp, int stage, double expReduction) const {
    const int rows = static_cast<int>(_experienceLevels.size());
    // The climb ends at the first threshold not reached, so thresholds have to rise with the
    // level. With 0, 10 and 25, an experience of exactly 25 gives level 2.
    int level = 0;
    while (level + 1 < rows && exp >= Threshold(level + 1, stage, expReduction)) ++level;
    return level;
}

std::pair<double, double> CampaignPerkExperienceConfig::GetExperienceProgress(double exp, int stage,
                                                                              double expReduction) const {
    const int level = GetLevelForExperience(exp, stage, expReduction);
    if (level + 1 >= static_cast<int>(_experienceLevels.size())) return {1.0, 1.0};
    const double from = Threshold(level, stage, expReduction);
    return {exp - from, Threshold(level + 1, stage, expReduction) - from};
}

}  // namespace game
