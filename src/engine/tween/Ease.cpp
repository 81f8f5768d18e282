/*
 * Maps linear progress or time to an eased value, by formula or by keyed curve. The formula path
 * clamps progress, finds the In form of the requested ease's family and mirrors it for Out and
 * InOut. The curve path finds the two keys around a time and blends them with a cubic. No state is
 * kept between calls.
 */
#include "engine/tween/Ease.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {
namespace {

constexpr double Pi = std::numbers::pi;
constexpr double BackOvershoot = 1.70158;
constexpr double ElasticPeriod = 0.3;

// Four parabolas that meet at 1. Since n is d * d, the first arc reaches 7.5625 / 2.75² = 1 at its
// limit, and the second starts at 0.25 + 0.75 = 1. Changing one constant alone breaks the joins.
double OutBounce(double t) {
    constexpr double n = 7.5625, d = 2.75;
    auto arc = [](double u, double lift) { return n * u * u + lift; };
    if (t < 1 / d) return arc(t, 0);
    if (t < 2 / d) return arc(t - 1.5 / d, 0.75);
    if (t < 2.5 / d) return arc(t - 2.25 / d, 0.9375);
    return arc(t - 2.625 / d, 0.984375);
}

// The quarter-period shift makes the result exactly 1 at t = 1. At t = 0 the formula would leave
// about -0.0005, hence the fixed ends.
double InElastic(double t) {
    if (t <= 0 || t >= 1) return t <= 0 ? 0 : 1;
    const double s = ElasticPeriod / 4;
    return -std::pow(2, 10 * (t - 1)) * std::sin((t - 1 - s) * (2 * Pi) / ElasticPeriod);
}

// The In form of each family; Out and InOut are built from it.
double In(Ease ease, double t) {
    switch (ease) {
        case Ease::InSine:
            return 1 - std::cos(t * Pi / 2);
        case Ease::InQuad:
            return t * t;
        case Ease::InCubic:
            return t * t * t;
        case Ease::InQuart:
            return t * t * t * t;
        case Ease::InQuint:
            return t * t * t * t * t;
        case Ease::InExpo:
            return t <= 0 ? 0 : std::pow(2, 10 * (t - 1));
        case Ease::InCirc:
            return 1 - std::sqrt(std::max(0.0, 1 - t * t));
        case Ease::InBack:
            return t * t * ((BackOvershoot + 1) * t - BackOvershoot);
        case Ease::InElastic:
            return InElastic(t);
        case Ease::InBounce:
            return 1 - OutBounce(1 - t);
        default:
            return t;
    }
}

}  // namespace

double Evaluate(Ease ease, double t) {
    t = std::clamp(t, 0.0, 1.0);
    if (ease == Ease::Linear) return t;
    // Relies on the enum order: Linear, then In, Out, InOut for each family. InOutCubic is 9, so
    // index is 8, the family starts at 1 + 6 = 7 (InCubic) and 8 % 3 = 2 selects the InOut case.
    const int index = static_cast<int>(ease) - 1;
    const auto in = static_cast<Ease>(1 + index / 3 * 3);
    double result = 0;
    switch (index % 3) {
        case 0:
            result = In(in, t);
            break;
        case 1:
            result = 1 - In(in, 1 - t);
            break;
        default:
            result = t < 0.5 ? In(in, 2 * t) / 2 : 1 - In(in, 2 - 2 * t) / 2;
            break;
    }
    // Exact ends, whatever the rounding inside.
    if (t == 0) return 0;
    if (t == 1) return 1;
    return result;
}

float AnimationCurve::Evaluate(float time) const {
    if (keys.empty()) return 0.0f;
    if (time <= keys.front().time) return keys.front().value;
    if (time >= keys.back().time) return keys.back().value;
    // With sorted keys, time is strictly inside the curve here, so next is neither begin nor end.
    // If several keys share this time, the last becomes a.
    auto next = std::upper_bound(keys.begin(), keys.end(), time,
                                 [](float at, const Keyframe& key) { return at < key.time; });
    const Keyframe& b = *next;
    const Keyframe& a = *(next - 1);
    const float span = b.time - a.time;
    if (span <= 0.0f) return b.value;
    if (!std::isfinite(a.outTangent) || !std::isfinite(b.inTangent)) return a.value;
    const float s = (time - a.time) / span;
    const float s2 = s * s, s3 = s2 * s;
    const float h00 = 2 * s3 - 3 * s2 + 1, h10 = s3 - 2 * s2 + s, h01 = -2 * s3 + 3 * s2, h11 = s3 - s2;
    // Tangents are slopes over time while s runs from 0 to 1, so span rescales them.
    return h00 * a.value + h10 * span * a.outTangent + h01 * b.value + h11 * span * b.inTangent;
}

AnimationCurve AnimationCurve::Linear(float from, float to) {
    const float slope = to - from;
    return AnimationCurve{{{0.0f, from, slope, slope}, {1.0f, to, slope, slope}}};
}

}  // namespace engine
