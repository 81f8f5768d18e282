#pragma once

#include <glm/vec3.hpp>

namespace game {

namespace MapGenerationConstants {
/// Rows of the start area, before distance 0.
inline constexpr int SkipStartChunk = 14;
}  // namespace MapGenerationConstants

/// Map queries by world position, as the progression model uses them.
class IMapGenerationService {
public:
    virtual ~IMapGenerationService() = default;
    /// The tile row of a world position, counted from the first row of the start chunk.
    virtual int GetZCoordinate(const glm::vec3& position) const = 0;
};

}  // namespace game
