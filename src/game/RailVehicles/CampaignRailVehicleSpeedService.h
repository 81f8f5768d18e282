#pragma once

// The train's speed in a run and how it grows.

#include "engine/base/Lifetime.h"
#include "engine/di/Lifecycle.h"
#include "engine/rx/Subject.h"
#include "game/RailVehicles/IRailVehicleSpeedService.h"

#include <boost/describe/class.hpp>

namespace engine {
class Time;
}

namespace game {

class IProgressionService;
class IRailVehicleConfig;

/// The stage values of the stage being played, and the speed progression: one more for each second
/// of game time since the run began, so it stands still while the game is paused.
class CampaignRailVehicleSpeedService final : public IRailVehicleSpeedService,
                                              public engine::IInitializable,
                                              public engine::IDisposable {
public:
    static constexpr double ProgressionPeriodSeconds = 1.0;

    CampaignRailVehicleSpeedService(IRailVehicleConfig& config, IProgressionService& progression,
                                    engine::Time& time);

    void Initialize() override;
    void Dispose() override;

    double GetBaseSpeed() const override;
    double GetBaseAccel() const override;
    std::int64_t GetSpeedProgression() const override { return _speedProgression; }
    engine::Observable<std::int64_t> GetSpeedProgressionUpdate() override { return _speedProgressionUpdate; }
    int GetMaxDistance() const override;
    double GetMaxCoins() const override;

private:
    IRailVehicleConfig& _config;
    IProgressionService& _progression;
    engine::Time& _time;
    std::int64_t _speedProgression = 0;
    engine::Subject<std::int64_t> _speedProgressionUpdate;
    engine::Lifetime _lifetime;

    BOOST_DESCRIBE_CLASS(CampaignRailVehicleSpeedService,
                         (IRailVehicleSpeedService, engine::IInitializable, engine::IDisposable), (), (), ())
};

}  // namespace game
