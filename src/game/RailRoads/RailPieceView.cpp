/*
 * Computes a quadratic curve from three scene points, reading their transforms afresh on each
 * call, so a piece moved after creation needs no update.
 */
#include "game/RailRoads/RailPieceView.h"

#include "engine/assets/Registry.h"
#include "engine/scene/GameObject.h"

#include <glm/geometric.hpp>

#include <algorithm>

RAILHEAD_COMPONENT(game::RailPieceView);

namespace game {

namespace {

// An unset point falls back to the piece's own position, so with none set the curve shrinks to one
// spot.
glm::vec3 PositionOf(const engine::GameObject* point, const engine::Transform& fallback) {
    return point ? point->Transform().Position() : fallback.Position();
}

constexpr float MinDerivativeLength = 0.00001f;
constexpr int OutlineSegments = 20;

}  // namespace

glm::vec3 RailPieceView::StartPoint() const { return PositionOf(_startPoint, Transform()); }
glm::vec3 RailPieceView::EndPoint() const { return PositionOf(_endPoint, Transform()); }
glm::vec3 RailPieceView::ControlPoint() const { return PositionOf(_controlPoint, Transform()); }

void RailPieceView::DrawOutlines(engine::OutlineCanvas& canvas) const {
    if (!HasPoints()) return;
    const engine::Color white(1, 1, 1, 1), magenta(1, 0, 1, 1);
    canvas.Polyline({StartPoint(), ControlPoint(), EndPoint()}, white);
    std::vector<glm::vec3> curve{GetPositionAt(0.0f)};
    for (int i = 1; i <= OutlineSegments; ++i)
        curve.push_back(GetPositionAt(static_cast<float>(i) / OutlineSegments));
    canvas.Polyline(std::move(curve), magenta);
    canvas.WireSphere(StartPoint(), 0.1f, engine::Color(0, 1, 0, 1));
    canvas.WireSphere(EndPoint(), 0.05f, engine::Color(1.0f, 0.92f, 0.016f, 1.0f));
    canvas.WireSphere(ControlPoint(), 0.025f, engine::Color(0, 0, 1, 1));
}

glm::vec3 RailPieceView::GetPositionAt(float t) const {
    t = std::clamp(t, 0.0f, 1.0f);
    const glm::vec3 s = StartPoint(), c = ControlPoint(), e = EndPoint();
    // Blending twice gives the quadratic curve: on one axis, points 0, 1 and 4 at t = 0.5 give 0.5
    // and 2.5, then 1.5.
    return glm::mix(glm::mix(s, c, t), glm::mix(c, e, t), t);
}

glm::vec3 RailPieceView::GetDirectionAt(float t) const {
    t = std::clamp(t, 0.0f, 1.0f);
    const glm::vec3 s = StartPoint(), c = ControlPoint(), e = EndPoint();
    const glm::vec3 derivative = 2.0f * ((1.0f - t) * (c - s) + t * (e - c));
    const float length = glm::length(derivative);
    // Dividing by a length near zero would give NaN or noise, so so short a derivative counts as
    // no heading.
    return length <= MinDerivativeLength ? glm::vec3(0.0f) : derivative / length;
}

}  // namespace game
