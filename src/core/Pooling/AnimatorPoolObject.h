#pragma once

// Pooled animations that return when their state has played.

#include "core/Pooling/PoolObject.h"
#include "engine/scene/Object.h"

#include <string_view>

namespace engine {
class Animator;
namespace ui {
class Text;
}
}  // namespace engine

namespace core {

/// A pooled animation that gives itself back when the state it plays has run once.
class AnimatorPoolObject : public PoolObject {
public:
    /// Plays the state on the default layer and returns after the length the layer then reports.
    void PlayAnimation(std::string_view animationName);

private:
    engine::Handle<engine::Animator> _animator;
    int _animatorDefaultLayer = 0;

    BOOST_DESCRIBE_CLASS(AnimatorPoolObject, (PoolObject), (), (), (_animator, _animatorDefaultLayer))
};

/// The same with a text: a popping "+5".
class AnimatorWithTextPoolObject final : public AnimatorPoolObject {
public:
    using AnimatorPoolObject::PlayAnimation;
    void PlayAnimation(std::string_view animationName, std::string_view text);

private:
    engine::Handle<engine::ui::Text> _text;

    BOOST_DESCRIBE_CLASS(AnimatorWithTextPoolObject, (AnimatorPoolObject), (), (), (_text))
};

}  // namespace core
