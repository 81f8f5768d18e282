#pragma once

// The train of a run: where it is and its engine.

#include "engine/di/Lifecycle.h"
#include "engine/scene/Object.h"
#include "game/RailVehicles/IRailVehicleSpawnerService.h"

#include <boost/describe/class.hpp>

namespace game {

class IProgressionEvents;
class IRailVehicleView;
class IRailVehicleViewConfig;
class IStatsAggregatorsService;
class RailRoadEntryPoint;

/// Builds the run's train, an engine and three wagons, on the authored track.
class CampaignRailVehicleSpawnerService final : public IRailVehicleSpawnerService,
                                                public engine::IInitializable {
public:
    static constexpr int WagonCount = 3;

    CampaignRailVehicleSpawnerService(IRailVehicleViewConfig& config, RailRoadEntryPoint& railRoad,
                                      IStatsAggregatorsService& stats, IProgressionEvents& events);

    void Initialize() override;

    glm::vec3 GetTrainPosition() const override;
    int GetCurrentRailIndex() const override;
    engine::GameObject* GetTrainTransform() const override;
    engine::GameObject* GetClosestTrainPiece(const glm::vec3& position) const override;
    float GetLowestZAhead() const override;
    void PutAwayTrackBelow(float z) override;
    IRailVehicleView* Train() const { return _train.Get(); }

private:
    IRailVehicleViewConfig& _config;
    RailRoadEntryPoint& _railRoad;
    IStatsAggregatorsService& _stats;
    IProgressionEvents& _events;
    engine::Handle<IRailVehicleView> _train;
    std::size_t _putAway = 0;  // every piece before this one is put away

    BOOST_DESCRIBE_CLASS(CampaignRailVehicleSpawnerService,
                         (IRailVehicleSpawnerService, engine::IInitializable), (), (), ())
};

}  // namespace game
