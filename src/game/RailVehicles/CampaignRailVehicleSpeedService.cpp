#include "game/RailVehicles/CampaignRailVehicleSpeedService.h"

#include "engine/tasks/Time.h"
#include "game/CampaignProgression/IProgressionService.h"
#include "game/RailVehicles/CampaignRailVehicleConfig.h"

namespace game {

CampaignRailVehicleSpeedService::CampaignRailVehicleSpeedService(IRailVehicleConfig& config,
                                                                 IProgressionService& progression,
                                                                 engine::Time& time)
    : _config(config), _progression(progression), _time(time) {}

void CampaignRailVehicleSpeedService::Initialize() {
    _time.Interval(ProgressionPeriodSeconds).Subscribe(_lifetime, [this](std::int64_t) {
        _speedProgression += 1.0;
        _speedProgressionUpdate.Publish();
    });
}

void CampaignRailVehicleSpeedService::Dispose() { _lifetime.End(); }

double CampaignRailVehicleSpeedService::GetBaseSpeed() {
    return _config.GetStartSpeed(_progression.GetCurrentLevel());
}
double CampaignRailVehicleSpeedService::GetBaseAccel() {
    return _config.GetAcceleration(_progression.GetCurrentLevel());
}
int CampaignRailVehicleSpeedService::GetMaxDistance() {
    return _config.GetMaxDistance(_progression.GetCurrentLevel());
}
double CampaignRailVehicleSpeedService::GetMaxCoins() {
    return _config.GetMaxCoins(_progression.GetCurrentLevel());
}

}  // namespace game
