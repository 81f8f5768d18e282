#pragma once

// Taps and drags on the world, apart from the interface.

#include "engine/di/Injection.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/rx/Subject.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

#include <boost/describe/class.hpp>
#include <boost/describe/enum.hpp>
#include <glm/vec2.hpp>

namespace engine {
class GameObject;
class Input;
namespace ui {
class Interface;
}
}  // namespace engine

namespace game {

/// The pointer as a world gesture sees it, in window pixels.
struct GesturePointerData {
    glm::vec2 position{0.0f};
    glm::vec2 delta{0.0f};
};

/// Drags and taps on the world (not on the interface), for a scene that binds it and places a
/// `GestureDetector`.
class GestureEvents final {
public:
    engine::Subject<GesturePointerData> OnBeginDrag;
    engine::Subject<GesturePointerData> OnDrag;
    engine::Subject<GesturePointerData> OnEndDrag;
    /// The object hit by a tap, through the main camera.
    engine::Subject<engine::Handle<engine::GameObject>> OnClick;

    BOOST_DESCRIBE_CLASS(GestureEvents, (), (), (), ())
};

enum class InputState {
    Idle = 0,
    PointerDown = 1,
    DragStarted = 2,
    Dragging = 3,
    DragEnded = 4,
    PointerUp = 5
};
BOOST_DESCRIBE_ENUM(InputState, Idle, PointerDown, DragStarted, Dragging, DragEnded, PointerUp)

/// Tells drags from taps on the world, one step a frame: a press that moves farther than 3 mm
/// (`GetPixels(3, 12)`) before it lifts is a drag, with begin, move and end events; one that lifts
/// sooner is a tap, which names the object under it. A press that starts on the interface is left
/// to the interface, and a tap released over it is taken by it.
class GestureDetector final : public engine::Component, public engine::Injectable<GestureDetector> {
public:
    static constexpr float DragMillimetres = 3.0f;
    static constexpr float DragFallbackUnits = 12.0f;

    void Construct(GestureEvents& events, const engine::Input& input, engine::ui::Interface* ui);

    /// A length in pixels: from the screen's density when it is known (strictly between 0 and
    /// 1000 dots per inch), otherwise in units of a 360-unit-wide shorter side.
    static int GetPixels(float mm, float dpFallback, float dotsPerInch, glm::ivec2 screen);
    int GetPixels(float mm, float dpFallback) const;

    InputState State() const { return _inputState; }

protected:
    void Update() override;

private:
    bool OverInterface(glm::vec2 window) const;
    void Clicked(glm::vec2 window);

    GestureEvents* _gestureEvents = nullptr;
    const engine::Input* _input = nullptr;
    engine::ui::Interface* _ui = nullptr;
    InputState _inputState = InputState::Idle;
    GesturePointerData _currentPointerData;
    glm::vec2 _downPosition{0.0f};
    float _screenDotsPerInch = 0.0f;  // the device's density; 0 when unknown
    engine::LayerMask _layerMask = engine::AllLayers;

    BOOST_DESCRIBE_CLASS(GestureDetector, (), (), (), (_screenDotsPerInch, _layerMask))
};

}  // namespace game
