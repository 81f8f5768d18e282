#include "game/RailRoads/RailPieceView.h"

#include "engine/assets/Registry.h"
#include "engine/scene/GameObject.h"

#include <glm/geometric.hpp>

#include <algorithm>

RAILHEAD_COMPONENT(game::RailPieceView);

namespace game {

namespace {

glm::vec3 PositionOf(const engine::GameObject* point, const engine::Transform& fallback) {
    return point ? point->Transform().Position() : fallback.Position();
}

constexpr float MinDerivativeLength = 0.00001f;

}  // namespace

glm::vec3 RailPieceView::StartPoint() const { return PositionOf(_startPoint, Transform()); }
glm::vec3 RailPieceView::EndPoint() const { return PositionOf(_endPoint, Transform()); }
glm::vec3 RailPieceView::ControlPoint() const { return PositionOf(_controlPoint, Transform()); }

glm::vec3 RailPieceView::GetPositionAt(float t) const {
    t = std::clamp(t, 0.0f, 1.0f);
    const glm::vec3 s = StartPoint(), c = ControlPoint(), e = EndPoint();
    return glm::mix(glm::mix(s, c, t), glm::mix(c, e, t), t);
}

glm::vec3 RailPieceView::GetDirectionAt(float t) const {
    t = std::clamp(t, 0.0f, 1.0f);
    const glm::vec3 s = StartPoint(), c = ControlPoint(), e = EndPoint();
    const glm::vec3 derivative = 2.0f * ((1.0f - t) * (c - s) + t * (e - c));
    const float length = glm::length(derivative);
    return length <= MinDerivativeLength ? glm::vec3(0.0f) : derivative / length;
}

}  // namespace game
