/*
 * Offers experience changes as a subject, each event carrying the gain together with the progress
 * within the level.
 */
#pragma once

#include "engine/rx/Subject.h"

namespace game {

struct ExperienceEventData {
    double CurrentExperience = 0.0;  // within the level
    double LevelWidth = 0.0;
    double ExperienceGained = 0.0;
};

class IPerkEvents {
public:
    virtual ~IPerkEvents() = default;
    virtual engine::Subject<ExperienceEventData>& OnExperienceChanged() = 0;
};

}  // namespace game
