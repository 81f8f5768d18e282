#pragma once

// The seeded random generator that makes a run repeatable.

#include <cstdint>
#include <random>

namespace engine {

/// The one source of randomness. The same seed and the same input give the same run.
class Random {
public:
    explicit Random(std::uint64_t seed = 1) : _engine(seed) {}

    void Reseed(std::uint64_t seed) { _engine.seed(seed); }

    /// An integer in [minInclusive, maxExclusive); minInclusive when the range is empty.
    int Range(int minInclusive, int maxExclusive) {
        if (maxExclusive <= minInclusive) return minInclusive;
        return std::uniform_int_distribution<int>(minInclusive, maxExclusive - 1)(_engine);
    }
    /// A number in [min, max].
    double Range(double min, double max) {
        if (max <= min) return min;
        return std::uniform_real_distribution<double>(min, max)(_engine);
    }
    float Range(float min, float max) {
        return static_cast<float>(Range(static_cast<double>(min), static_cast<double>(max)));
    }
    /// A number in [0, 1).
    double Value() { return std::uniform_real_distribution<double>(0.0, 1.0)(_engine); }

    std::mt19937_64& Engine() { return _engine; }

private:
    std::mt19937_64 _engine;
};

}  // namespace engine
