#pragma once

// Components that make buttons and toggles vibrate.

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

#include <boost/describe/class.hpp>

namespace engine::ui {
class Button;
class Toggle;
}  // namespace engine::ui

namespace core {

/// Makes its button vibrate "ButtonPress" when clicked.
class HapticsOnClick final : public engine::Component {
public:
    engine::Handle<engine::ui::Button> button;

protected:
    void Awake() override;

    BOOST_DESCRIBE_CLASS(HapticsOnClick, (engine::Component), (button), (), ())
};

/// The settings' haptics switch: shows the saved choice, stores a change first and then vibrates
/// "ToggleOn" or "ToggleOff", so switching off vibrates nothing and switching on does.
class HapticsOnToggle final : public engine::Component {
public:
    engine::Handle<engine::ui::Toggle> toggle;

protected:
    void Awake() override;

    BOOST_DESCRIBE_CLASS(HapticsOnToggle, (engine::Component), (toggle), (), ())
};

}  // namespace core
