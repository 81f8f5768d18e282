#pragma once

// A feedback step that plays a sound.

#include "engine/tween/FeedbackPlayer.h"

#include <boost/describe/class.hpp>

#include <string>

namespace core {

/// A feedback step that asks for a sound by id, at once: `{type: PlaySoundStep, sound: Purchase}`.
/// It goes through the sound service like any other request, so a feedback played twice in a
/// frame sounds once, and the sound's throttle applies.
struct PlaySoundStep final : engine::FeedbackStep {
    std::string sound;
    engine::Tween Make(engine::FeedbackPlayer& player, engine::GameObject& object) const override;
};
BOOST_DESCRIBE_STRUCT(PlaySoundStep, (engine::FeedbackStep), (sound))

}  // namespace core
