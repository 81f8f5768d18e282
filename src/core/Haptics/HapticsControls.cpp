/*
 * Connects buttons and toggles to the haptics helper when each component awakes. Subscriptions
 * belong to the component's lifetime, and a handle that resolves to nothing leaves the component
 * idle.
 */
#include "core/Haptics/HapticsControls.h"

#include "core/Haptics/HapticsService.h"
#include "engine/assets/Registry.h"
#include "engine/ui/Controls.h"

RAILHEAD_COMPONENT(core::HapticsOnClick);
RAILHEAD_COMPONENT(core::HapticsOnToggle);

namespace core {

void HapticsOnClick::Awake() {
    if (auto* target = button.Get())
        Lifetime().Add(target->OnClick().Subscribe([] { HapticsHelper::Play(HapticIds::ButtonPress); }));
}

void HapticsOnToggle::Awake() {
    auto* target = toggle.Get();
    if (!target) return;
    // Set silently and before subscribing, so showing the saved choice neither stores it again nor
    // vibrates.
    target->SetIsOnWithoutNotify(HapticsHelper::GetHaptics());
    Lifetime().Add(target->OnValueChanged().Subscribe([](bool on) {
        HapticsHelper::SetHaptics(on);
        HapticsHelper::Play(on ? HapticIds::ToggleOn : HapticIds::ToggleOff);
    }));
}

}  // namespace core
