#pragma once

// The train's speed by stage, as the rest of the run reads it.

#include "engine/rx/Observable.h"

#include <cstdint>

namespace game {

/// The train's values for the stage being played, and the seconds of game time counted since the
/// run began.
class IRailVehicleSpeedService {
public:
    virtual ~IRailVehicleSpeedService() = default;
    /// Rail pieces per second at the start.
    virtual double GetBaseSpeed() const = 0;
    /// Growth of the speed per minute of the run.
    virtual double GetBaseAccel() const = 0;
    /// The finish distance, in rows after the start area; positive.
    virtual int GetMaxDistance() const = 0;
    /// The payout at the finish distance.
    virtual double GetMaxCoins() const = 0;
    virtual std::int64_t GetSpeedProgression() const = 0;
    /// Fires each time the count of seconds grows.
    virtual engine::Observable<std::int64_t> GetSpeedProgressionUpdate() = 0;
};

}  // namespace game
