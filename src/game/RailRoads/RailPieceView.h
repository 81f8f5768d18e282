#pragma once

// One piece of track.

#include "engine/render/AuthoringOutlines.h"
#include "engine/scene/Component.h"

#include <boost/describe/class.hpp>
#include <glm/glm.hpp>

namespace engine {
class GameObject;
}

namespace game {

enum class RailDirectionOptions { Left = 0, Right = 1, Straight = 2 };

/// One rail piece, one tile long, that the train follows from its start to its end point. A
/// piece's object stands at the centre of its tile; its forward and right axes lie on the grid.
class IRailPieceView : public engine::Component {
public:
    virtual glm::vec3 StartPoint() const = 0;
    virtual glm::vec3 EndPoint() const = 0;
    /// World position at progress t, clamped to [0, 1].
    virtual glm::vec3 GetPositionAt(float t) const = 0;
    /// Unit heading at progress t; the zero vector where the piece has no length.
    virtual glm::vec3 GetDirectionAt(float t) const = 0;

    struct Point {
        glm::vec3 position{0.0f};
        glm::vec3 direction{0.0f};
    };
    Point GetPositionAndRotationAt(float progress) const {
        return {GetPositionAt(progress), GetDirectionAt(progress)};
    }

    BOOST_DESCRIBE_CLASS(IRailPieceView, (), (), (), ())
};

/// A piece drawn as the quadratic curve from its start point to its end point, bent towards its
/// control point.
class RailPieceView final : public IRailPieceView, public engine::IAuthoringOutline {
public:
    glm::vec3 StartPoint() const override;
    glm::vec3 EndPoint() const override;
    glm::vec3 ControlPoint() const;
    glm::vec3 GetPositionAt(float t) const override;
    glm::vec3 GetDirectionAt(float t) const override;
    /// Whether all three points are set, as a piece needs.
    bool HasPoints() const { return _startPoint && _controlPoint && _endPoint; }
    /// Its three points and the curve between them.
    void DrawOutlines(engine::OutlineCanvas& canvas) const override;

private:
    engine::GameObject* _startPoint = nullptr;
    engine::GameObject* _controlPoint = nullptr;
    engine::GameObject* _endPoint = nullptr;

    BOOST_DESCRIBE_CLASS(RailPieceView, (IRailPieceView), (), (), (_startPoint, _controlPoint, _endPoint))
};

}  // namespace game
