/*
 * Scales a stage's coins by the share of the finish distance covered.
 */
#include "game/ProgressionSystem/ProgressionCoinsCalculator.h"

#include <algorithm>
#include <stdexcept>

namespace game::ProgressionCoinsCalculator {

double CalculateCoinsForDistance(int distance, int maxDistance, double maxCoins) {
    if (maxCoins < 0.0) throw std::invalid_argument("a stage's maximum coins cannot be negative");
    if (maxDistance <= 0) throw std::invalid_argument("a stage's finish distance must be positive");
    // Both operands are cast so the division keeps its fraction: 30 of 120 rows at 200 coins gives
    // 50.
    const double value = static_cast<double>(distance) / static_cast<double>(maxDistance) * maxCoins;
    return std::clamp(value, 0.0, maxCoins);
}

}  // namespace game::ProgressionCoinsCalculator
