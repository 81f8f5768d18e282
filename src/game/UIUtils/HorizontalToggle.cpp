/*
 * Keeps two containers and a toggle in step, through the change event and a check in each
 * LateUpdate.
 */
#include "game/UIUtils/HorizontalToggle.h"

#include "engine/assets/Registry.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Controls.h"

RAILHEAD_COMPONENT(game::HorizontalToggle);

namespace game {

void HorizontalToggle::Start() {
    if (auto* toggle = _toggle.Get())
        Lifetime().Add(
            toggle->OnValueChanged().Subscribe([this](bool isOn) { RedrawToggleContainer(isOn); }));
}

void HorizontalToggle::LateUpdate() {
    // An empty _drawn differs from either value, so the first pass draws even without a change.
    if (auto* toggle = _toggle.Get(); toggle && _drawn != toggle->IsOn())
        RedrawToggleContainer(toggle->IsOn());
}

void HorizontalToggle::RedrawToggleContainer(bool isOn) {
    _drawn = isOn;
    if (auto* on = _toggleIsOnContainer.Get()) on->SetActive(isOn);
    if (auto* off = _toggleIsOffContainer.Get()) off->SetActive(!isOn);
    // Brings the toggle along when other code calls this directly; notifying would re-enter
    // through the subscription made in Start.
    if (auto* toggle = _toggle.Get()) toggle->SetIsOnWithoutNotify(isOn);
}

}  // namespace game
