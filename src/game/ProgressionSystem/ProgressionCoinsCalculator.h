#pragma once

// The coins a run pays for its distance.

namespace game::ProgressionCoinsCalculator {

/// The payout of a run: linear in the distance, from 0 at the end of the start area to `maxCoins` at
/// the finish distance, and never outside [0, maxCoins]. Throws `std::invalid_argument` for a
/// negative `maxCoins` or a `maxDistance` that is not positive.
double CalculateCoinsForDistance(int distance, int maxDistance, double maxCoins);

}  // namespace game::ProgressionCoinsCalculator
