#pragma once

// The installers of the menu scene and of the game scene.

#include "engine/di/Context.h"
#include "engine/scene/Object.h"

#include <boost/describe.hpp>

namespace game {

/// Fills the menu scene's context.
class MainMenuInstaller final : public engine::InstallerComponent {
public:
    void Install(engine::Container& container) override;

    BOOST_DESCRIBE_CLASS(MainMenuInstaller, (engine::InstallerComponent), (), (), ())
};

class MapGenerationEntryPoint;
class RailRoadEntryPoint;
class WorkerEntryPoint;

/// Fills the game scene's context: a run's stats, progression, world and screens. The progression,
/// chunk library and map initialise before every other service of the run, the stats after all.
class CampaignModeInstaller final : public engine::InstallerComponent {
public:
    void Install(engine::Container& container) override;

private:
    engine::Handle<MapGenerationEntryPoint> _mapGenerationEntryPoint;
    engine::Handle<RailRoadEntryPoint> _railRoadEntryPoint;
    engine::Handle<WorkerEntryPoint> _workerEntryPoint;

    BOOST_DESCRIBE_CLASS(CampaignModeInstaller, (engine::InstallerComponent), (), (),
                         (_mapGenerationEntryPoint, _railRoadEntryPoint, _workerEntryPoint))
};

}  // namespace game
