/*
 * Holds back input while a pushed task is pending, as a small state machine stepped once per
 * update. Pushed tasks wait in a list; when none is being watched, an update takes the last one,
 * raises the overlay and starts the spinner. Later updates either take everything down once the
 * task is done or reveal the graphics after the delay.
 */
#include "core/InputBlocker/BlockerService.h"

#include "engine/assets/Registry.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/tween/Tweens.h"

#include <glm/gtc/quaternion.hpp>

RAILHEAD_COMPONENT(core::BlockerService);

namespace core {

namespace {
void SetActive(const engine::Handle<engine::GameObject>& object, bool active) {
    if (auto* live = object.Get()) live->SetActive(active);
}
}  // namespace

void BlockerService::Awake() {
    SetActive(_blocker, false);
    SetActive(_blockerGraphics, false);
}

void BlockerService::PushBlockingTask(engine::SharedTask<> task) {
    // The time is stamped at the push, not when watching begins, so waiting behind another task
    // counts towards the display delay.
    _blockers.push_back({std::move(task), World().Clock().WallClockMs()});
}

void BlockerService::Update() {
    if (!_currentBlocker) {
        if (_blockers.empty()) return;
        _currentBlocker = std::move(_blockers.back());
        _blockers.pop_back();
        SetActive(_blocker, true);
        auto* spinner = _spinner.Get();
        auto* tweens = World().System<engine::Tweens>();
        if (spinner && tweens) {
            // A full turn each time, not the shortest way round to the same angle.
            engine::Handle<engine::GameObject> turning(spinner);
            // Each angle is applied on top of this starting rotation, so the authored orientation
            // is kept.
            const glm::quat start = spinner->Transform().LocalRotation();
            _tween = tweens->Play(Lifetime(), engine::Tween::FromTo<float>(
                                                  0.0f, -360.0f, SpinTurnSeconds,
                                                  [turning, start](float degrees) {
                                                      if (auto* live = turning.Get())
                                                          live->Transform().SetLocalRotation(
                                                              start * glm::angleAxis(glm::radians(degrees),
                                                                                     glm::vec3(0, 0, 1)));
                                                  })
                                                  .SetEase(engine::Ease::Linear)
                                                  .SetLoops(-1)
                                                  .SetUnscaled()
                                                  .SetTarget(*spinner));
        }
        // Completion is first checked on the next update, so even a task that is already done
        // raises the overlay briefly.
        return;
    }
    if (_currentBlocker->Task.IsDone()) {
        Reset();
        return;
    }
    // A task pushed at 1000 shows its graphics from 1201 on, since the comparison is strict.
    const auto shownFrom = _currentBlocker->CreationTimeMs + DisplayDelay.count();
    if (World().Clock().WallClockMs() > shownFrom) SetActive(_blockerGraphics, true);
}

void BlockerService::Reset() {
    _currentBlocker.reset();
    SetActive(_blockerGraphics, false);
    SetActive(_blocker, false);
    // Each watched task starts its own tween, so the old one must end before the next begins.
    _tween.Kill();
}

}  // namespace core
