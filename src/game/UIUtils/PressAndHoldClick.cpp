#include "game/UIUtils/PressAndHoldClick.h"

#include "core/Audio/AudioHelper.h"
#include "core/Audio/AudioIds.h"
#include "core/Haptics/HapticsService.h"
#include "engine/assets/Registry.h"
#include "engine/scene/World.h"

RAILHEAD_COMPONENT(game::PressAndHoldClick);

namespace game {

void PressAndHoldClick::OnPointerDown(const engine::ui::PointerData&) {
    if (_repeating) return;
    _repeating = true;
    _untilNextSeconds = clickDelayMilliseconds / 1000.0;
}

void PressAndHoldClick::Stop() { _repeating = false; }

void PressAndHoldClick::Update() {
    if (!_repeating) return;
    _untilNextSeconds -= World().Clock().DeltaTime();
    // A long frame may owe several repeats; each runs, unless one of them ended the hold.
    while (_repeating && _untilNextSeconds <= 1e-9) {
        _untilNextSeconds += clickIntervalMilliseconds / 1000.0;
        Fire();
        if (clickIntervalMilliseconds <= 0) break;
    }
}

void PressAndHoldClick::Fire() {
    // A listener may end this object (a row rebuilt, a popup closed): the facades need nothing of it.
    onClick.InvokeWhile([this] { return Alive(); });
    core::AudioHelper::Play(core::AudioIds::ButtonPress);
    core::HapticsHelper::Play(core::HapticIds::ButtonPress);
}

}  // namespace game
