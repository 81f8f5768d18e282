/*
 * Turns drag events into the height of the scroll target. The handlers only record pointer
 * positions and a speed, and Update does the moving: from the recorded offset during a drag, from
 * the leftover speed after it. Pixels are divided by the viewport's pixel height and multiplied by
 * its world height, so the scroll does not depend on resolution.
 */
#include "game/UIUtils/VerticalScrollInput.h"

#include "engine/assets/Registry.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

#include <algorithm>
#include <cmath>

RAILHEAD_COMPONENT(game::VerticalScrollInput);

namespace game {
namespace {

// Below this a coasting target counts as stopped.
constexpr float RestingSpeed = 1e-4f;

}  // namespace

void VerticalScrollInput::Awake() { _camera = engine::Camera::Main(World()); }

float VerticalScrollInput::ViewportHeight() const {
    const engine::Camera* camera = _camera.Get();
    // The floor of 1 keeps the divisions by this height from dividing by zero.
    return camera ? static_cast<float>(std::max(camera->PixelSize().y, 1)) : 960.0f;
}

float VerticalScrollInput::WorldPerViewport() const {
    const engine::Camera* camera = _camera.Get();
    // Orthographic size is half the view's height, hence the doubling. Without a camera the result
    // is 0 and drags move nothing.
    return camera ? camera->orthographicSize * 2.0f : 0.0f;
}

void VerticalScrollInput::OnBeginDrag(const engine::ui::PointerData& pointer) {
    if (auto* target = scrollTarget.Get()) _targetStartPosition = target->Transform().Position();
    _startDrag = _currentDrag = pointer.position;
    _currentSpeed = 0.0f;
    _dragging = true;
}

void VerticalScrollInput::OnDrag(const engine::ui::PointerData& pointer) {
    // Window y points down, viewport y up: a finger moving up is a negative window delta.
    const float viewportDelta = -pointer.delta.y / ViewportHeight();
    _currentSpeed = -viewportDelta * inertiaFactor;
    _currentDrag = pointer.position;
}

void VerticalScrollInput::Update() {
    engine::GameObject* target = scrollTarget.Get();
    if (!target) return;
    glm::vec3 position = target->Transform().Position();
    if (_dragging) {
        // With a 960 pixel viewport 10 units high, a finger moving up 96 pixels gives -0.1, so the
        // target ends 1 unit below its start.
        const float viewportMoved = -(_startDrag.y - _currentDrag.y) / ViewportHeight();
        position = _targetStartPosition;
        position.y += viewportMoved * WorldPerViewport();
    } else if (_currentSpeed != 0.0f) {
        const auto dt = static_cast<float>(World().Clock().DeltaTime());
        position.y += _currentSpeed * dt * WorldPerViewport();
        // The floor at 0 stops a long frame from reversing the motion.
        _currentSpeed *= std::max(0.0f, 1.0f - speedDamp * dt);
        if (std::abs(_currentSpeed) < RestingSpeed) _currentSpeed = 0.0f;
    } else {
        return;
    }
    if (auto* top = maxPositionReference.Get())
        position.y = std::min(position.y, top->Transform().Position().y);
    // Applied last, so the lower reference wins if the two cross.
    if (auto* bottom = minPositionReference.Get())
        position.y = std::max(position.y, bottom->Transform().Position().y);
    target->Transform().SetPosition(position);
}

}  // namespace game
