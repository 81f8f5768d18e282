/*
 * Counts the run's seconds and publishes each new count, and looks up the train's stage values in
 * the config. The count runs from Initialize until Dispose, while the getters ask for the current
 * level on each call and so follow a change of stage.
 */
#include "game/RailVehicles/CampaignRailVehicleSpeedService.h"

#include "engine/tasks/Time.h"
#include "game/ProgressionSystem/IProgressionService.h"
#include "game/RailVehicles/CampaignRailVehicleConfig.h"

namespace game {

CampaignRailVehicleSpeedService::CampaignRailVehicleSpeedService(IRailVehicleConfig& config,
                                                                 IProgressionService& progression,
                                                                 engine::Time& time)
    : _config(config), _progression(progression), _time(time) {}

void CampaignRailVehicleSpeedService::Initialize() {
    _time.Interval(ProgressionPeriodSeconds).Subscribe(_lifetime, [this](std::int64_t) {
        // Raised before publishing, so a subscriber that calls GetSpeedProgression reads the
        // number it was sent. The first one published is 1.
        ++_speedProgression;
        _speedProgressionUpdate.Publish(_speedProgression);
    });
}

// Ends the interval subscription, whose callback captures this object.
void CampaignRailVehicleSpeedService::Dispose() { _lifetime.End(); }

double CampaignRailVehicleSpeedService::GetBaseSpeed() const {
    return _config.GetStartSpeed(_progression.GetCurrentLevel());
}
double CampaignRailVehicleSpeedService::GetBaseAccel() const {
    return _config.GetAcceleration(_progression.GetCurrentLevel());
}
int CampaignRailVehicleSpeedService::GetMaxDistance() const {
    return _config.GetMaxDistance(_progression.GetCurrentLevel());
}
double CampaignRailVehicleSpeedService::GetMaxCoins() const {
    return _config.GetMaxCoins(_progression.GetCurrentLevel());
}

}  // namespace game
