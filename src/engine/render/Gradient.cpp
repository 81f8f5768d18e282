/*
 * Blends a gradient's colour keys and alpha keys separately, so the two lists may differ in length
 * and times; the alpha inside a colour key is not read.
 */
#include "engine/render/Gradient.h"

#include <glm/glm.hpp>

#include <algorithm>

namespace engine {
namespace {

// Blends the value of the two keys around `time`; `get` reads a key's value.
template <typename Key, typename Value, typename Get>
Value Sample(const std::vector<Key>& keys, float time, Value fallback, Get get) {
    if (keys.empty()) return fallback;
    const Key* before = nullptr;
    const Key* after = nullptr;
    for (const Key& key : keys) {
        // One pass finds the nearest key on each side without sorting; among keys at the same time
        // `before` takes the last and `after` the first.
        if (key.time <= time && (!before || key.time >= before->time)) before = &key;
        if (key.time >= time && (!after || key.time < after->time)) after = &key;
    }
    if (!before) return get(*after);
    if (!after) return get(*before);
    // Here the time falls exactly on a key, and the division below would be 0 / 0.
    if (after->time <= before->time) return get(*before);
    // Keys at 0.2 and 0.6 give t = 0.25 at time 0.3.
    float t = (time - before->time) / (after->time - before->time);
    return get(*before) + (get(*after) - get(*before)) * t;
}

}  // namespace

Color Gradient::Evaluate(float time) const {
    glm::vec3 rgb = Sample(colorKeys, time, glm::vec3(1.0f), [](const ColorKey& key) {
        return glm::vec3(key.color.r, key.color.g, key.color.b);
    });
    float alpha = Sample(alphaKeys, time, 1.0f, [](const AlphaKey& key) { return key.alpha; });
    return Color(rgb.r, rgb.g, rgb.b, std::clamp(alpha, 0.0f, 1.0f));
}

}  // namespace engine
