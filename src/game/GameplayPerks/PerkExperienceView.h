#pragma once

// The run's perk-experience bar.

#include "engine/base/Lifetime.h"
#include "engine/di/Injection.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

#include <boost/describe/class.hpp>

#include <memory>

namespace engine {
class Time;
namespace ui {
class Slider;
class Text;
}  // namespace ui
}  // namespace engine

namespace game {

class IPerkEvents;
class IPerkExperienceService;
struct ExperienceEventData;

/// The run's experience bar: how far the current perk level is filled ("12/20") and the level the
/// player is on ("Level 2"). Gains ease in over half a second of unscaled time, so the bar still
/// moves while a perk choice holds the game.
class PerkExperienceView final : public engine::Component, public engine::Injectable<PerkExperienceView> {
public:
    static constexpr double AnimationSeconds = 0.5;

    void Construct(IPerkExperienceService& experience, IPerkEvents& events, engine::Time& time);

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void Show(const ExperienceEventData& data);
    void WriteProgress(double current, double width);
    void WriteLevel();

    engine::Handle<engine::ui::Slider> _expProgressSlider;
    engine::Handle<engine::ui::Text> _levelText;
    engine::Handle<engine::ui::Text> _progressText;

    IPerkExperienceService* _experience = nullptr;
    IPerkEvents* _events = nullptr;
    engine::Time* _time = nullptr;
    double _previous = 0.0;
    std::unique_ptr<engine::Lifetime> _animations;  // the running slider and count, ended by the next gain

    BOOST_DESCRIBE_CLASS(PerkExperienceView, (), (), (), (_expProgressSlider, _levelText, _progressText))
};

}  // namespace game
