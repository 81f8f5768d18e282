/*
 * Ties clicks, toggle changes, appearing objects and feedback steps to sound ids. Each route ends
 * in AudioHelper::Play, since these objects are not handed the sound service themselves.
 */
#include "core/Audio/AudioHelper.h"
#include "core/Audio/AudioIds.h"
#include "core/Audio/PlaySoundStep.h"
#include "core/Audio/SoundOnClick.h"
#include "core/Audio/SoundOnEnable.h"
#include "core/Audio/SoundOnToggle.h"
#include "engine/assets/Registry.h"
#include "engine/ui/Controls.h"

RAILHEAD_COMPONENT(core::SoundOnClick);
RAILHEAD_COMPONENT(core::SoundOnToggle);
RAILHEAD_COMPONENT(core::SoundOnEnable);
RAILHEAD_RECORD(engine::FeedbackStep, core::PlaySoundStep);

namespace core {

void SoundOnClick::Start() {
    if (auto* target = button.Get())
        Lifetime().Add(target->OnClick().Subscribe([] { AudioHelper::Play(AudioIds::ButtonPress); }));
}

void SoundOnToggle::Awake() {
    if (auto* target = toggle.Get())
        Lifetime().Add(target->OnValueChanged().Subscribe(
            [](bool on) { AudioHelper::Play(on ? AudioIds::ToggleOn : AudioIds::ToggleOff); }));
}

void SoundOnEnable::OnEnable() {
    // An empty id means silence; passed on, it would be looked up like any other id.
    if (!sound.empty()) AudioHelper::Play(sound);
}

engine::Tween PlaySoundStep::Make(engine::FeedbackPlayer&, engine::GameObject&) const {
    auto tween = engine::Tween::Sequence();
    // The id is copied into the callback, so the tween does not depend on this step still existing
    // when it runs.
    tween.AppendCallback([id = sound] { AudioHelper::Play(id); });
    return tween;
}

}  // namespace core
