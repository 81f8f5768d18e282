#pragma once

// A component that plays a sound whenever its object appears.

#include "engine/scene/Component.h"

#include <boost/describe/class.hpp>

#include <string>

namespace core {

/// Asks for a sound each time its object becomes active: a result popup's fanfare as it opens,
/// or, on an object that lives as long as the game, the music once at start.
class SoundOnEnable final : public engine::Component {
public:
    std::string sound;

protected:
    void OnEnable() override;

    BOOST_DESCRIBE_CLASS(SoundOnEnable, (), (sound), (), ())
};

}  // namespace core
