/*
 * Shows the run's perk experience as a slider, a "current/width" text and a level text. Start
 * writes the present state directly and then follows the experience events; Show animates from the
 * old state to the new one. The slider and the number run as separate tweens inside one lifetime,
 * which is replaced at each gain, so two gains do not write over each other.
 */
#include "game/GameplayPerks/PerkExperienceView.h"

#include "core/ExtensionMethods/Notation.h"
#include "core/Formatting/NumberFormat.h"
#include "core/Localization/QuenbryLocalization.h"
#include "engine/assets/Registry.h"
#include "engine/di/Container.h"
#include "engine/scene/World.h"
#include "engine/tasks/Time.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Text.h"
#include "game/GameplayPerks/CampaignPerkExperienceService.h"
#include "game/GameplayPerks/IPerkEvents.h"

#include <fmt/format.h>

RAILHEAD_COMPONENT(game::PerkExperienceView);

namespace game {

namespace {

// 12 of 20 gives 0.6; a level without width gives an empty bar instead of a division by zero.
float Fraction(double current, double width) {
    return width > 0.0 ? static_cast<float>(current / width) : 0.0f;
}

}  // namespace

void PerkExperienceView::Construct(IPerkExperienceService& experience, IPerkEvents& events,
                                   engine::Time& time) {
    _experience = &experience;
    _events = &events;
    _time = &time;
}

void PerkExperienceView::Start() {
    // Without its injected services the bar stays as the layout has it and subscribes to nothing.
    if (!_experience || !_events || !_time) return;
    // Several gains within one frame lead to a single animation, towards the state of the last.
    _events->OnExperienceChanged().AsObservable().ThrottleFrame(*_time).Subscribe(
        Lifetime(), [this](const ExperienceEventData& data) { Show(data); });
    // The events do not replay earlier gains, so the first state has to be read from the service.
    const ExperienceEventData now = _experience->GetCurrentExpData();
    if (auto* slider = _expProgressSlider.Get())
        slider->SetValueWithoutNotify(Fraction(now.CurrentExperience, now.ExperienceToNextLevel));
    WriteProgress(now.CurrentExperience, now.ExperienceToNextLevel);
    WriteLevel();
    _previous = now.CurrentExperience;
}

// The count tween captures this view, so its lifetime must end with the component; it is separate
// from the component's own Lifetime().
void PerkExperienceView::OnDestroy() { _animations.reset(); }

void PerkExperienceView::Show(const ExperienceEventData& data) {
    _animations = std::make_unique<engine::Lifetime>();  // ends the animations of the last gain
    const double width = data.ExperienceToNextLevel;
    if (auto* tweens = World().System<engine::Tweens>()) {
        if (auto* slider = _expProgressSlider.Get()) {
            // The tween holds a handle and looks the slider up at each step, since the slider can
            // be gone before the animation ends.
            engine::Handle<engine::ui::Slider> target(slider);
            // Starting from the value on screen lets a fill that was cut short go on without a
            // jump.
            auto fill = engine::Tween::FromTo<float>(slider->Value(), Fraction(data.CurrentExperience, width),
                                                     AnimationSeconds, [target](float value) {
                                                         if (auto* live = target.Get())
                                                             live->SetValueWithoutNotify(value);
                                                     });
            fill.SetEase(engine::Ease::OutQuint).SetUnscaled();
            tweens->Play(*_animations, fill);
        }
        // The number starts from the target of the last gain, not from what was on screen. On a
        // level-up from 18/20 to 3/30 it runs from 18 down to 3, over the new width of 30 from the
        // first step, while the slider falls from 0.9 to 0.1.
        auto count =
            engine::Tween::FromTo<double>(_previous, data.CurrentExperience, AnimationSeconds,
                                          [this, width](double value) { WriteProgress(value, width); });
        count.SetEase(engine::Ease::OutQuint).SetUnscaled();
        tweens->Play(*_animations, count);
    } else {
        // With no tween system in the world the final state is written at once.
        if (auto* slider = _expProgressSlider.Get())
            slider->SetValueWithoutNotify(Fraction(data.CurrentExperience, width));
        WriteProgress(data.CurrentExperience, width);
    }
    // This changes only after the count tween has taken the old value as its start.
    _previous = data.CurrentExperience;
    WriteLevel();
}

void PerkExperienceView::WriteProgress(double current, double width) {
    if (auto* text = _progressText.Get())
        text->text = core::DoubleExtensionMethods::ToNotationFloor(current, "0.##", 2) + "/" +
                     core::DoubleExtensionMethods::ToNotationFloor(width, "0.##", 2);
}

void PerkExperienceView::WriteLevel() {
    // Levels count from 0 in the service and from 1 on screen, so level 0 reads "Level 1".
    if (auto* text = _levelText.Get())
        text->text = core::Format(core::QuenbryLocalization::GetOr("GENERIC_LEVEL", "Level {0}"),
                                  _experience->GetCurrentLevel() + 1);
}

}  // namespace game
