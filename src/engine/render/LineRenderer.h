#pragma once

// A component that draws a camera-facing strip through points.

#include "engine/render/Gradient.h"
#include "engine/scene/Component.h"

#include <boost/describe/class.hpp>
#include <glm/glm.hpp>

#include <span>
#include <vector>

namespace engine {

/// A flat strip through `positions` that always faces the camera, unlit. Its width runs from
/// `startWidth` to `endWidth` along the line, times `widthMultiplier`; its colour follows
/// `colorGradient` from the first point (0) to the last (1), alpha included.
class LineRenderer : public Component {
public:
    std::vector<glm::vec3> positions;
    bool useWorldSpace = true;  // false: the points move with this object
    bool loop = false;          // joins the last point to the first
    float startWidth = 0.1f;
    float endWidth = 0.1f;
    float widthMultiplier = 1.0f;
    Gradient colorGradient;

    int PositionCount() const { return static_cast<int>(positions.size()); }
    /// New points are at the origin; the rest keep their places.
    void SetPositionCount(int count) { positions.resize(static_cast<std::size_t>(count < 0 ? 0 : count)); }
    void SetPosition(int index, const glm::vec3& position);
    void SetPositions(std::span<const glm::vec3> points) { positions.assign(points.begin(), points.end()); }

    /// The points where the renderer draws them, in world space.
    std::vector<glm::vec3> WorldPositions() const;

private:
    BOOST_DESCRIBE_CLASS(LineRenderer, (),
                         (positions, useWorldSpace, loop, startWidth, endWidth, widthMultiplier,
                          colorGradient),
                         (), ())
};

}  // namespace engine
