#pragma once

// The designer values of the campaign's payout.

#include <boost/describe/class.hpp>

namespace game {

/// Designer values of the campaign's payout curve. The payout is linear in the distance for now
/// (see `ProgressionCoinsCalculator`); these are kept for a curved one.
struct ProgressionConfig {
    double DistanceToCoinsExponent = 2.0;
    double DistanceToCoinsMultiplier = 100.0;
};
BOOST_DESCRIBE_STRUCT(ProgressionConfig, (), (DistanceToCoinsExponent, DistanceToCoinsMultiplier))

}  // namespace game
