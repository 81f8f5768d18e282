#pragma once

// A burst where the screen was tapped.

#include "engine/di/Injection.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

#include <boost/describe/class.hpp>

namespace engine {
class Input;
namespace ui {
class UIParticleSystem;
}
}  // namespace engine

namespace game {

/// A little burst wherever a finger lifts off the screen.
class ScreenClickFeedback final : public engine::Component, public engine::Injectable<ScreenClickFeedback> {
public:
    void Construct(const engine::Input& input) { _input = &input; }

protected:
    void Update() override;

private:
    const engine::Input* _input = nullptr;
    engine::Handle<engine::ui::UIParticleSystem> touchParticleSystem;

    BOOST_DESCRIBE_CLASS(ScreenClickFeedback, (), (), (), (touchParticleSystem))
};

}  // namespace game
