/*
 * Copies the world positions of chosen objects into a line's points, each time it draws. Handles
 * and tracking flags run in parallel by point index, and the flags decide which points follow.
 */
#include "core/Pooling/TransformLineRenderer.h"

#include "engine/assets/Registry.h"
#include "engine/render/LineRenderer.h"
#include "engine/scene/GameObject.h"

RAILHEAD_COMPONENT(core::TransformLineRenderer);

namespace core {

void TransformLineRenderer::StartWith(std::span<const glm::vec3> positions) {
    if (auto* line = _lineRenderer.Get()) line->SetPositions(positions);
    _shouldTrackTransform.assign(positions.size(), false);
    SetEnabled(true);
}

void TransformLineRenderer::StartWith(std::span<engine::GameObject* const> points) {
    _points.assign(points.begin(), points.end());
    if (auto* line = _lineRenderer.Get()) line->SetPositionCount(static_cast<int>(points.size()));
    _shouldTrackTransform.assign(points.size(), true);
    SetEnabled(true);
    // Drawn at once, so the new points don't wait for the next `Update`.
    Draw();
}

void TransformLineRenderer::Draw() {
    auto* line = _lineRenderer.Get();
    if (!line) return;
    // The three lists can differ in length: after two objects and then three still positions there
    // are two handles and three flags, so only two points are looked at.
    const std::size_t count =
        std::min({_points.size(), _shouldTrackTransform.size(), line->positions.size()});
    for (std::size_t i = 0; i < count; ++i)
        if (_shouldTrackTransform[i])
            if (auto* point = _points[i].Get())
                line->SetPosition(static_cast<int>(i), point->Transform().Position());
}

void TransformLineRenderer::Stop() {
    std::fill(_shouldTrackTransform.begin(), _shouldTrackTransform.end(), false);
    SetEnabled(false);
}

}  // namespace core
