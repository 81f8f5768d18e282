#pragma once

// A component that sounds its button's clicks.

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

#include <boost/describe/class.hpp>

namespace engine::ui {
class Button;
}

namespace core {

/// Makes its button sound "ButtonPress" when clicked.
class SoundOnClick final : public engine::Component {
public:
    engine::Handle<engine::ui::Button> button;

protected:
    void Start() override;

    BOOST_DESCRIBE_CLASS(SoundOnClick, (), (button), (), ())
};

}  // namespace core
