#pragma once

// A component that sounds its toggle's changes.

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

#include <boost/describe/class.hpp>

namespace engine::ui {
class Toggle;
}

namespace core {

/// Makes its toggle sound "ToggleOn" when switched on and "ToggleOff" when switched off.
class SoundOnToggle final : public engine::Component {
public:
    engine::Handle<engine::ui::Toggle> toggle;

protected:
    void Awake() override;

    BOOST_DESCRIBE_CLASS(SoundOnToggle, (), (toggle), (), ())
};

}  // namespace core
