#pragma once

// The map's queries by world position.

#include <glm/vec3.hpp>

namespace game {

namespace MapGenerationConstants {
/// Rows of the start area, before distance 0.
inline constexpr int SkipStartChunk = 14;
}  // namespace MapGenerationConstants

/// The map of a run, asked by world position. One tile is one world unit; rows run along +z.
class IMapGenerationService {
public:
    virtual ~IMapGenerationService() = default;
    /// Grows the map when the position comes near its far end, then tells whether the tile under
    /// the position is blocked. Anything outside the placed chunks' grids is blocked.
    virtual bool IsObstacleAtPosition(const glm::vec3& position) = 0;
    /// Grows the map when needed, then marks the tile under the position taken.
    virtual void OccupyTileAtPosition(const glm::vec3& position) = 0;
    /// The tile row of a world position, counted from the first row of the start chunk and on past
    /// the far end; never grows the map.
    virtual int GetZCoordinate(const glm::vec3& position) const = 0;
    /// Whether the position stands on or beyond the stage's finish line.
    virtual bool WasBuildOnFinishLine(const glm::vec3& position) = 0;
};

}  // namespace game
