/*
 * Turns the raw pointer into world gestures through a state machine that Update advances by at
 * most one state a frame. A press leads either through DragStarted, Dragging and DragEnded, or
 * through PointerUp to Clicked, and both paths return to Idle. Clicked casts a ray from the main
 * camera and publishes what it hits. Construct must have supplied the events and input first;
 * until then Update does nothing.
 */
#include "game/UIUtils/GestureDetector.h"

#include "engine/assets/Registry.h"
#include "engine/base/Input.h"
#include "engine/base/Log.h"
#include "engine/di/Container.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Interface.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>
#include <stdexcept>

RAILHEAD_COMPONENT(game::GestureDetector);

namespace game {
namespace {

constexpr float MillimetresPerInch = 25.4f;
constexpr float ReferenceShortSide = 360.0f;
constexpr float MostUsableDotsPerInch = 1000.0f;
constexpr float RayLength = 1000.0f;

}  // namespace

void GestureDetector::Construct(GestureEvents& events, const engine::Input& input,
                                engine::ui::Interface* ui) {
    _gestureEvents = &events;
    _input = &input;
    // May be null; then nothing counts as over the interface.
    _ui = ui;
}

// At 254 dots per inch, 3 mm gives 254 / 25.4 * 3 = 30 pixels. With the density unknown on a 540
// by 960 screen, 12 units give 540 / 360 * 12 = 18.
int GestureDetector::GetPixels(float mm, float dpFallback, float dotsPerInch, glm::ivec2 screen) {
    if (dotsPerInch > 0.0f && dotsPerInch < MostUsableDotsPerInch)
        return std::max(1, static_cast<int>(std::nearbyint(dotsPerInch / MillimetresPerInch * mm)));
    const auto shorter = static_cast<float>(std::min(screen.x, screen.y));
    return static_cast<int>(std::nearbyint(shorter / ReferenceShortSide * dpFallback));
}

int GestureDetector::GetPixels(float mm, float dpFallback) const {
    return GetPixels(mm, dpFallback, _screenDotsPerInch,
                     _input ? _input->ScreenSize() : glm::ivec2(540, 960));
}

bool GestureDetector::OverInterface(glm::vec2 window) const { return _ui && _ui->IsOverInterface(window); }

void GestureDetector::Update() {
    if (!_input || !_gestureEvents) return;
    const auto& pointer = _input->Pointer();
    switch (_inputState) {
        case InputState::Idle:
            if (pointer.pressed && !OverInterface(pointer.position)) {
                _currentPointerData = {pointer.position, {0.0f, 0.0f}};
                // Kept apart from the current position, so the drag threshold measures total
                // travel from the press and slow movement adds up.
                _downPosition = pointer.position;
                _inputState = InputState::PointerDown;
            }
            break;
        case InputState::PointerDown:
            if (pointer.held && glm::distance(pointer.position, _downPosition) >
                                    static_cast<float>(GetPixels(DragMillimetres, DragFallbackUnits)))
                _inputState = InputState::DragStarted;
            else if (pointer.released || !pointer.held)
                _inputState = InputState::PointerUp;
            break;
        case InputState::DragStarted:
            // The delta is still zero from the press, so the travel spent crossing the threshold
            // never appears as a drag delta. Held is not checked here: a finger lifted by now
            // still gets its begin event, and the end event follows through Dragging.
            _currentPointerData.position = pointer.position;
            // Changed before publishing, so a listener that reads State() sees Dragging.
            _inputState = InputState::Dragging;
            _gestureEvents->OnBeginDrag.Publish(_currentPointerData);
            _gestureEvents->OnDrag.Publish(_currentPointerData);
            break;
        case InputState::Dragging:
            if (pointer.held) {
                // Must come before the position is overwritten, as it needs last frame's value.
                _currentPointerData.delta = pointer.position - _currentPointerData.position;
                _currentPointerData.position = pointer.position;
                _gestureEvents->OnDrag.Publish(_currentPointerData);
            } else {
                // Released this frame, or while the detector was switched off.
                _inputState = InputState::DragEnded;
            }
            break;
        case InputState::DragEnded:
            // Only the position is refreshed; the delta remains that of the last move.
            _currentPointerData.position = pointer.position;
            _inputState = InputState::Idle;
            _gestureEvents->OnEndDrag.Publish(_currentPointerData);
            break;
        case InputState::PointerUp:
            _inputState = InputState::Idle;
            Clicked(pointer.position);
            break;
        default:
            throw std::out_of_range("GestureDetector: unknown input state");
    }
}

void GestureDetector::Clicked(glm::vec2 window) {
    // Tested again because the finger may have slid onto the interface within the drag threshold.
    if (OverInterface(window)) {
        engine::log::Info("Click consumed by ui");
        return;
    }
    engine::log::Info("Click detected");
    const engine::Camera* camera = engine::Camera::Main(World());
    auto* physics = World().System<engine::PhysicsWorld>();
    if (!camera || !physics) return;
    const engine::Ray ray = camera->ScreenPointToRay(window);
    // Objects outside the layer mask or beyond 1000 units give no click.
    const auto hit = physics->Raycast(ray.origin, ray.direction, RayLength, _layerMask);
    if (!hit || !hit->collider) return;
    engine::GameObject& object = hit->collider->Owner();
    engine::log::Info("Hit object: {}", object.Name());
    _gestureEvents->OnClick.Publish(engine::Handle<engine::GameObject>(object));
}

}  // namespace game
