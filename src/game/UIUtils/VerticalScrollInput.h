#pragma once

// Vertical drags on the interface that scroll a world object.

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/ui/Pointer.h"

#include <boost/describe/class.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace engine {
class Camera;
class GameObject;
}  // namespace engine

namespace game {

/// Scrolls a world object up and down by drags on an interface surface (it sits on a graphic that
/// takes taps), as seen through the main orthographic camera: the object follows the finger the
/// other way by the world distance the finger covered, coasts on when let go, slowing by
/// `speedDamp` per second, and stays between the heights of its two references.
class VerticalScrollInput final : public engine::Component, public engine::ui::PointerHandler {
public:
    float speedDamp = 1.0f;
    float inertiaFactor = 1.0f;

    float Speed() const { return _currentSpeed; }
    bool Dragging() const { return _dragging; }

    unsigned HandledEvents() const override { return engine::ui::HandlesDrag; }
    void OnBeginDrag(const engine::ui::PointerData& pointer) override;
    void OnDrag(const engine::ui::PointerData& pointer) override;
    void OnEndDrag(const engine::ui::PointerData&) override { _dragging = false; }

protected:
    void Awake() override;
    void Update() override;

private:
    float ViewportHeight() const;
    float WorldPerViewport() const;

    engine::Handle<engine::GameObject> scrollTarget;
    engine::Handle<engine::GameObject> maxPositionReference;
    engine::Handle<engine::GameObject> minPositionReference;
    float _currentSpeed = 0.0f;  // viewport heights per second
    engine::Handle<engine::Camera> _camera;
    glm::vec2 _startDrag{0.0f};
    glm::vec2 _currentDrag{0.0f};
    bool _dragging = false;
    glm::vec3 _targetStartPosition{0.0f};

    BOOST_DESCRIBE_CLASS(VerticalScrollInput, (), (speedDamp, inertiaFactor), (),
                         (scrollTarget, maxPositionReference, minPositionReference))
};

}  // namespace game
