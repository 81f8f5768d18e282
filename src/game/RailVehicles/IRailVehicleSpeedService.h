#pragma once

#include "engine/rx/Subject.h"

namespace game {

/// The stage's speed values and the seconds of speed progression, for the stage being played.
class IRailVehicleSpeedService {
public:
    virtual ~IRailVehicleSpeedService() = default;
    /// Rail pieces per second at the start of the stage.
    virtual double GetBaseSpeed() = 0;
    virtual double GetBaseAccel() = 0;
    /// Seconds of game time since the run began, counted whole.
    virtual double GetSpeedProgression() = 0;
    /// Fires after each count of the progression.
    virtual engine::Subject<>& GetSpeedProgressionUpdate() = 0;
    /// Rows from distance 0 to the finish line.
    virtual int GetMaxDistance() = 0;
    /// Coins for reaching the finish.
    virtual double GetMaxCoins() = 0;
};

}  // namespace game
