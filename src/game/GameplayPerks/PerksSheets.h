#pragma once

// The perk and stage sheets, one list per column: row i of a sheet is element i of every list.

#include "core/ExcelImporter/SheetColumns.h"

#include <boost/describe/class.hpp>

#include <string>
#include <vector>

namespace game {

/// One row per perk: its id, its stats and the group it is drawn from.
struct PerksConfig_Perks {
    std::vector<std::string> id;
    std::vector<core::StringDoubleList> effect;  // the perk's (stat id, value) pairs
    std::vector<std::string> group;
};
BOOST_DESCRIBE_STRUCT(PerksConfig_Perks, (), (id, effect, group))

/// One row per perk level: the experience it needs before the stage's difficulty applies.
struct PerksConfig_CampaignExperience {
    std::vector<int> level;
    std::vector<double> exp;
};
BOOST_DESCRIBE_STRUCT(PerksConfig_CampaignExperience, (), (level, exp))

/// One row per stage, from stage 0: the perks read the difficulty, the train the rest.
struct PerksConfig_CampaignDifficulty {
    std::vector<int> stage;
    std::vector<double> difficulty;
    std::vector<double> base_speed;
    std::vector<double> base_acceleration;
    std::vector<int> max_distance;
    std::vector<double> max_coins;
};
BOOST_DESCRIBE_STRUCT(PerksConfig_CampaignDifficulty, (),
                      (stage, difficulty, base_speed, base_acceleration, max_distance, max_coins))

}  // namespace game
