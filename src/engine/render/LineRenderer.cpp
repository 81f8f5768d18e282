/*
 * Changes single points of a line and gives all of them in world space.
 */
#include "engine/render/LineRenderer.h"

#include "engine/assets/Registry.h"
#include "engine/base/Log.h"
#include "engine/scene/GameObject.h"

namespace engine {

void LineRenderer::SetPosition(int index, const glm::vec3& position) {
    // The index must already exist: setting a point does not lengthen the line, so
    // SetPositionCount comes first.
    if (index < 0 || index >= PositionCount()) {
        log::Error("{}: line point {} is outside its {} points", Owner().Name(), index, PositionCount());
        return;
    }
    positions[static_cast<std::size_t>(index)] = position;
}

std::vector<glm::vec3> LineRenderer::WorldPositions() const {
    if (useWorldSpace) return positions;
    std::vector<glm::vec3> world;
    world.reserve(positions.size());
    const glm::mat4& toWorld = Transform().LocalToWorld();
    // The fourth component of 1 makes the object's translation apply, not just its rotation and
    // scale.
    for (const auto& point : positions) world.push_back(glm::vec3(toWorld * glm::vec4(point, 1.0f)));
    return world;
}

}  // namespace engine

RAILHEAD_COMPONENT(engine::LineRenderer);
