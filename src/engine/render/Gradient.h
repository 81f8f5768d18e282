#pragma once

// Colour gradients for lines and particles.

#include "engine/base/Color.h"

#include <boost/describe/class.hpp>

#include <vector>

namespace engine {

/// A colour that changes along 0..1: colour keys and alpha keys, each at a time, blended linearly
/// and held flat beyond the first and last key. With no keys it is opaque white.
struct Gradient {
    struct ColorKey {
        Color color;
        float time = 0.0f;
    };
    struct AlphaKey {
        float alpha = 1.0f;
        float time = 0.0f;
    };

    std::vector<ColorKey> colorKeys;
    std::vector<AlphaKey> alphaKeys;

    Gradient() = default;
    /// One colour all along.
    explicit Gradient(const Color& color) : colorKeys{{color, 0.0f}}, alphaKeys{{color.a, 0.0f}} {}
    /// From `start` at 0 to `end` at 1.
    Gradient(const Color& start, const Color& end)
        : colorKeys{{start, 0.0f}, {end, 1.0f}}, alphaKeys{{start.a, 0.0f}, {end.a, 1.0f}} {}

    /// Keys need not be sorted.
    Color Evaluate(float time) const;
};

BOOST_DESCRIBE_STRUCT(Gradient::ColorKey, (), (color, time))
BOOST_DESCRIBE_STRUCT(Gradient::AlphaKey, (), (alpha, time))
BOOST_DESCRIBE_STRUCT(Gradient, (), (colorKeys, alphaKeys))

}  // namespace engine
