#pragma once

// The perk events that the run's screen and the world follow.

#include "engine/rx/Subject.h"

namespace game {

/// The perk bar's state after an addition of experience.
struct ExperienceEventData {
    double CurrentExperience = 0.0;      // above the current level's threshold
    double ExperienceToNextLevel = 0.0;  // the width of the current level
    double ExperienceGained = 0.0;       // the addition that caused the event
};

/// The run's perk announcements; no replay.
class IPerkEvents {
public:
    virtual ~IPerkEvents() = default;
    /// The last pending perk was chosen and the game resumed.
    virtual engine::Subject<>& OnPerkSelectionFinished() = 0;
    virtual engine::Subject<ExperienceEventData>& OnExperienceChanged() = 0;
    /// More selections were asked for while the perk popup was already open: the open popup takes
    /// them on (carries how many).
    virtual engine::Subject<int>& OnPerkSelectionAdded() = 0;
};

}  // namespace game
