#pragma once

// A run's outcome: the finish test and what follows a win or a loss.

#include "core/Analytics/IAnalyticsEventsSender.h"
#include "core/Popups/IPopupService.h"
#include "engine/base/Lifetime.h"
#include "engine/di/Lifecycle.h"
#include "engine/tasks/Task.h"
#include "game/MapGeneration/IMapGenerationService.h"
#include "game/ProgressionSystem/IProgressionEvents.h"
#include "game/ProgressionSystem/IProgressionService.h"
#include "game/RailVehicles/IRailVehicleSpawnerService.h"
#include "game/RailVehicles/IRailVehicleSpeedService.h"

#include <boost/describe/class.hpp>

namespace engine {
class Time;
}

namespace game {

/// The outcome of a run. Every frame it measures the row the train has reached and declares the
/// run won at the stage's finish row; a won run shows the win popup after a moment and records its
/// stage, a lost one shows the lose popup. The first outcome of a run stands: a later `Died` or
/// `Won` opens no second popup and pays nothing twice.
class CampaignGameModeService final : public engine::IInitializable,
                                      public engine::ITickable,
                                      public engine::IDisposable {
public:
    static constexpr double WinPopupDelay = 1.0;   // seconds of game time: the train rolls over the line
    static constexpr double LosePopupDelay = 2.0;  // lets the crash play out first

    CampaignGameModeService(IProgressionService& progression, IProgressionEvents& events,
                            IMapGenerationService& map, IRailVehicleSpawnerService& train,
                            IRailVehicleSpeedService& speed, core::IPopupService& popups,
                            core::IAnalyticsEventsSender& analytics, engine::Time& time);

    void Initialize() override;
    void Tick() override;
    void Dispose() override;

    bool IsGameOver() const { return _isGameOver; }

private:
    void OnWon();
    void OnDied();
    engine::Task<> PlayWonSequence();
    engine::Task<> PlayLostSequence();

    IProgressionService& _progression;
    IProgressionEvents& _events;
    IMapGenerationService& _map;
    IRailVehicleSpawnerService& _train;
    IRailVehicleSpeedService& _speed;
    core::IPopupService& _popups;
    core::IAnalyticsEventsSender& _analytics;
    engine::Time& _time;
    bool _isGameOver = false;
    engine::Lifetime _lifetime;

    BOOST_DESCRIBE_CLASS(CampaignGameModeService,
                         (engine::IInitializable, engine::ITickable, engine::IDisposable), (), (), ())
};

}  // namespace game
