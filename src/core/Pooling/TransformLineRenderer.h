#pragma once

// A component that keeps a line's points on moving objects.

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

#include <boost/describe/class.hpp>
#include <glm/vec3.hpp>

#include <span>
#include <vector>

namespace engine {
class LineRenderer;
class Transform;
}  // namespace engine

namespace core {

/// Keeps the points of the line next to it on moving objects: a point that tracks an object
/// follows it each frame; a point whose object has gone stays where it was last drawn.
class TransformLineRenderer final : public engine::Component {
public:
    /// A still line through `positions`; the tracked objects are kept but not followed.
    void StartWith(std::span<const glm::vec3> positions);
    /// A line through the objects, following each of them.
    void StartWith(std::span<engine::GameObject* const> points);
    /// Puts every tracked point on its object now.
    void Draw();
    /// Stops following and switches itself off.
    void Stop();
    engine::LineRenderer* GetLineRenderer() const { return _lineRenderer.Get(); }

protected:
    void Update() override { Draw(); }

private:
    engine::Handle<engine::LineRenderer> _lineRenderer;
    std::vector<engine::Handle<engine::GameObject>> _points;
    std::vector<bool> _shouldTrackTransform;

    BOOST_DESCRIBE_CLASS(TransformLineRenderer, (), (), (), (_lineRenderer))
};

}  // namespace core
