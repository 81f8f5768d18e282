/*
 * Turns the number of track pieces left ahead of the train into a pulsing overlay. Update compares
 * that number with the last one seen and, on a change, stops the running tween and starts the one
 * listed for the new number. Death and victory both stop the pulse and switch the overlay's object
 * off.
 */
#include "game/MapOverlays/DangerCanvas.h"

#include "engine/assets/Registry.h"
#include "engine/di/Container.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "game/ProgressionSystem/IProgressionEvents.h"
#include "game/RailRoads/RailRoadEntryPoint.h"
#include "game/RailRoads/RailRoadView.h"
#include "game/RailVehicles/IRailVehicleSpawnerService.h"

#include <algorithm>

RAILHEAD_COMPONENT(game::DangerCanvas);

namespace game {

void DangerCanvas::Construct(IProgressionEvents& events, IRailVehicleSpawnerService& spawner,
                             RailRoadEntryPoint& railRoad) {
    _events = &events;
    _spawner = &spawner;
    _railRoad = &railRoad;
}

void DangerCanvas::Awake() {
    if (!_events) return;
    auto hide = [this](auto) {
        StopDanger();
        if (_dangerImage) _dangerImage->Owner().SetActive(false);
    };
    _events->Died().Subscribe(Lifetime(), hide);
    _events->Won().Subscribe(Lifetime(), hide);
}

void DangerCanvas::Update() {
    if (!_spawner || !_railRoad || !_railRoad->RailRoadView) return;
    // Never below 0, so it can serve as an index into the levels.
    const int left =
        std::max(_railRoad->RailRoadView->GetLastPieceIndex() - _spawner->GetCurrentRailIndex(), 0);
    if (left == _dagerIndex) return;  // the same count leaves the running pulse alone
    _dagerIndex = left;
    StopDanger();
    // With the four default levels, 3 pieces left gives the slowest pulse and 4 or more gives
    // none.
    if (left < static_cast<int>(_dangerLevelsByDistance.size()))
        StartDanger(_dangerLevelsByDistance[static_cast<std::size_t>(left)]);
}

void DangerCanvas::StartDanger(const DangerLevel& level) {
    auto* tweens = World().System<engine::Tweens>();
    if (!_dangerImage || !tweens) return;
    if (_dangerFillImage) _dangerFillImage->SetActive(true);
    engine::ui::CanvasGroup* group = _dangerImage;
    auto pulse = engine::Tween::To<float>([group] { return group->alpha; },
                                          [group](float alpha) { group->alpha = alpha; }, level.DangerValue,
                                          level.YoyoDuration);
    // The loop count of -1 sets no end, so the pulse lasts until StopDanger kills it.
    pulse.SetEase(engine::Ease::InOutSine).SetLoops(-1, engine::LoopType::Yoyo).SetTarget(*_dangerImage);
    _dangerTween = tweens->Play(Lifetime(), std::move(pulse));
}

void DangerCanvas::StopDanger() {
    if (!_dangerTween.IsActive()) return;
    // Killed before the alpha is cleared, so the tween cannot write over the 0. The next pulse
    // then rises from 0.
    _dangerTween.Kill();
    if (_dangerImage) _dangerImage->alpha = 0.0f;
    if (_dangerFillImage) _dangerFillImage->SetActive(false);
}

}  // namespace game
