#pragma once

// Easing functions and animation curves for tweens.

#include <boost/describe/class.hpp>
#include <boost/describe/enum.hpp>

#include <vector>

namespace engine {

/// How a tween moves from its start to its end: the usual families, each accelerating (In),
/// decelerating (Out) or both (InOut). Data files name them by these names.
enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    InBounce,
    OutBounce,
    InOutBounce,
};
BOOST_DESCRIBE_ENUM(Ease, Linear, InSine, OutSine, InOutSine, InQuad, OutQuad, InOutQuad, InCubic, OutCubic,
                    InOutCubic, InQuart, OutQuart, InOutQuart, InQuint, OutQuint, InOutQuint, InExpo, OutExpo,
                    InOutExpo, InCirc, OutCirc, InOutCirc, InBack, OutBack, InOutBack, InElastic, OutElastic,
                    InOutElastic, InBounce, OutBounce, InOutBounce)

/// The eased progress for linear progress `t` in [0, 1]. Every ease maps 0 to 0 and 1 to 1; the
/// back and elastic ones overshoot in between.
double Evaluate(Ease ease, double t);

/// One key of an animation curve: a value at a time, with the slopes arriving and leaving.
struct Keyframe {
    float time = 0.0f;
    float value = 0.0f;
    float inTangent = 0.0f;
    float outTangent = 0.0f;
};
BOOST_DESCRIBE_STRUCT(Keyframe, (), (time, value, inTangent, outTangent))

/// A curve a designer draws: keys in time order joined by cubic segments that follow the keys'
/// tangents (an infinite tangent holds the value until the next key). Before the first key and
/// after the last it keeps their values. Used as an ease, it is read over its own time span.
struct AnimationCurve {
    std::vector<Keyframe> keys;

    float Evaluate(float time) const;
    float StartTime() const { return keys.empty() ? 0.0f : keys.front().time; }
    float EndTime() const { return keys.empty() ? 0.0f : keys.back().time; }

    /// A straight line from (0, from) to (1, to).
    static AnimationCurve Linear(float from = 0.0f, float to = 1.0f);
};
BOOST_DESCRIBE_STRUCT(AnimationCurve, (), (keys))

}  // namespace engine
