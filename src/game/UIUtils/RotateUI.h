#pragma once

// Interface elements that turn.

#include "engine/scene/Component.h"

#include <boost/describe/class.hpp>
#include <boost/describe/enum.hpp>

namespace game {

/// How a turn to an angle goes: the short way (a turn to -360 degrees then goes nowhere), or all
/// the way round.
enum class RotateMode { Fast, FastBeyond360 };
BOOST_DESCRIBE_ENUM(RotateMode, Fast, FastBeyond360)

/// Turns its object clockwise for ever, one full turn every `_rotationDuration` seconds of game
/// time: the rays behind a prize.
class RotateUI final : public engine::Component {
protected:
    void Start() override;

private:
    float _rotationDuration = 10.0f;
    RotateMode _rotateMode = RotateMode::FastBeyond360;

    BOOST_DESCRIBE_CLASS(RotateUI, (), (), (), (_rotationDuration, _rotateMode))
};

}  // namespace game
