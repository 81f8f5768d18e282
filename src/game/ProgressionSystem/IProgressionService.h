#pragma once

// The campaign progress and the stage being played.

#include <cstddef>

namespace game {

/// The saved campaign progress: the index of the highest completed stage, -1 when none.
class IProgressionRepository {
public:
    virtual ~IProgressionRepository() = default;
    virtual int GetMaxLevelIndexCompleted() const = 0;
};

/// The stage being played and the run's distance. A distance is a tile row counted from the first
/// row of the start chunk; the distance shown to the player is the row less the start area.
class IProgressionService {
public:
    virtual ~IProgressionService() = default;
    /// The zero-based stage index, 0 or more.
    virtual int GetCurrentLevel() const = 0;
    /// Records the stage being played as completed (when it is above the saved one) and moves on.
    virtual void SetLevelCompleted() = 0;
    /// The largest row reached in this run.
    virtual int GetMaxDistanceReached() const = 0;
    /// Keeps the larger of the stored row and `distance`.
    virtual void SetMaxDistanceReached(int distance) = 0;
};

/// The row of a stage's table: a stage beyond the table uses the last row, so an index from the
/// save never reads outside it. `rows` must be positive.
constexpr std::size_t StageRow(int stageIndex, std::size_t rows) {
    if (stageIndex <= 0) return 0;
    const auto index = static_cast<std::size_t>(stageIndex);
    return index < rows ? index : rows - 1;
}

}  // namespace game
