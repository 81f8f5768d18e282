#pragma once

#include "engine/base/Lifetime.h"
#include "engine/di/Lifecycle.h"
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

    double GetBaseSpeed() override;
    double GetBaseAccel() override;
    double GetSpeedProgression() override { return _speedProgression; }
    engine::Subject<>& GetSpeedProgressionUpdate() override { return _speedProgressionUpdate; }
    int GetMaxDistance() override;
    double GetMaxCoins() override;

private:
    IRailVehicleConfig& _config;
    IProgressionService& _progression;
    engine::Time& _time;
    double _speedProgression = 0.0;
    engine::Subject<> _speedProgressionUpdate;
    engine::Lifetime _lifetime;

    BOOST_DESCRIBE_CLASS(CampaignRailVehicleSpeedService,
                         (IRailVehicleSpeedService, engine::IInitializable, engine::IDisposable), (), (), ())
};

}  // namespace game
