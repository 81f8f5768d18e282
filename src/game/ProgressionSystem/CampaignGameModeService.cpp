/*
 * Decides how a run ends and plays what follows. `Tick` reports the train's row to the progression
 * service and publishes `Won` at the finish; the win then comes back through the same event
 * subscription that `Initialize` sets up, just as `Died` does. Both handlers share one flag, and
 * their sequences run as tasks on the service's lifetime.
 */
#include "game/ProgressionSystem/CampaignGameModeService.h"

#include "engine/tasks/Time.h"

namespace game {

CampaignGameModeService::CampaignGameModeService(IProgressionService& progression, IProgressionEvents& events,
                                                 IMapGenerationService& map,
                                                 IRailVehicleSpawnerService& train,
                                                 IRailVehicleSpeedService& speed, core::IPopupService& popups,
                                                 core::IAnalyticsEventsSender& analytics, engine::Time& time)
    : _progression(progression),
      _events(events),
      _map(map),
      _train(train),
      _speed(speed),
      _popups(popups),
      _analytics(analytics),
      _time(time) {}

void CampaignGameModeService::Initialize() {
    _events.Won().Subscribe(_lifetime, [this] { OnWon(); });
    _events.Died().Subscribe(_lifetime, [this] { OnDied(); });
}

void CampaignGameModeService::Tick() {
    // Once the run is decided, distance is no longer recorded and `Won` is not published again on
    // later frames.
    if (_isGameOver) return;
    _progression.SetMaxDistanceReached(_map.GetZCoordinate(_train.GetTrainPosition()));
    // The finish distance counts from the end of the start area; reaching it exactly wins.
    const long long finishRow =
        static_cast<long long>(_speed.GetMaxDistance()) + MapGenerationConstants::SkipStartChunk;
    // The test uses the furthest row recorded, not the train's present one.
    if (_progression.GetMaxDistanceReached() >= finishRow) _events.Won().Publish();
}

void CampaignGameModeService::Dispose() { _lifetime.End(); }

void CampaignGameModeService::OnWon() {
    if (_isGameOver) return;
    // Set before the sequence starts, because the sequence waits and the other outcome could
    // arrive during the delay.
    _isGameOver = true;
    PlayWonSequence().Start(_lifetime, "CampaignGameModeService");
}

void CampaignGameModeService::OnDied() {
    if (_isGameOver) return;
    _isGameOver = true;
    PlayLostSequence().Start(_lifetime, "CampaignGameModeService");
}

engine::Task<> CampaignGameModeService::PlayWonSequence() {
    _analytics.RecordEvent("level_progression",
                           {{"level_completed", static_cast<std::int64_t>(_progression.GetCurrentLevel())}});
    co_await _time.Delay(WinPopupDelay);
    _popups.Show(core::PopupName::Win);  // fills itself with the stage just played
    // Comes after the popup is shown, so that the popup reads the progress before this stage is
    // recorded.
    _progression.SetLevelCompleted();
}

engine::Task<> CampaignGameModeService::PlayLostSequence() {
    co_await _time.Delay(LosePopupDelay);
    _popups.Show(core::PopupName::Lose);
}

}  // namespace game
