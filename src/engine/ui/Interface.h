#pragma once

// The interface of a world: pointer routing, layout and drawing of every canvas.

#include "engine/base/Input.h"
#include "engine/base/Lifetime.h"
#include "engine/scene/Object.h"
#include "engine/ui/DrawList.h"
#include "engine/ui/Geometry.h"
#include "engine/ui/Pointer.h"

#include <glm/mat4x4.hpp>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class World;
class GameObject;
class Component;
}  // namespace engine

namespace engine::ui {

class Canvas;
class Graphic;
class InterfaceRenderer;

/// The interface of one world: every canvas in its scenes. Each frame it routes the pointer and
/// the keyboard from `Input` to the controls (in the input phase), lays the canvases out (layout
/// phase) and, once drawing is switched on, draws them over the world (draw phase, order 100).
/// The host makes one after the world and keeps it for the world's life.
class Interface {
public:
    Interface(World& world, const Input& input);
    ~Interface();
    Interface(const Interface&) = delete;
    Interface& operator=(const Interface&) = delete;

    /// Starts drawing; the graphics context must be current, now and in every draw phase.
    void EnableDrawing();
    /// How world-space canvases are seen: the world camera's projection times its view.
    void SetWorldCamera(std::function<glm::mat4()> viewProjection) {
        _worldCamera = std::move(viewProjection);
    }

    /// A control, and the box it covers on screen (window pixels from the top left; `rect.min` is
    /// its top-left corner).
    struct Control {
        Handle<GameObject> object;
        Handle<Component> component;
        Rect rect;
        bool interactable = true;
    };
    /// The control a tap at `window` would reach now: the nearest one that takes clicks or
    /// presses above the topmost tap target there. None over empty space, or over a target (a
    /// modal backdrop) with no control above it.
    std::optional<Control> ControlAt(glm::vec2 window) const;
    /// Every control that a tap on its centre would reach now, in hierarchy order.
    std::vector<Control> ReachableControls() const;
    /// Whether a tap target of the interface is under `window`: the world should not take it.
    bool IsOverInterface(glm::vec2 window) const;
    /// The tap targets under `window`, topmost first.
    std::vector<Graphic*> Raycast(glm::vec2 window) const;

    /// Lays every canvas out now (also done each frame).
    void Layout();
    /// What would be drawn now, without drawing it.
    void BuildDrawList(DrawList& list) const;
    /// The canvases of the world in drawing order.
    std::vector<Canvas*> Canvases() const;

    /// The control holding the keyboard, if any.
    Component* Selected() const { return _selected.Get(); }

private:
    struct Press;
    void Dispatch();
    void LayoutPhase();
    void DispatchPress(const Input::PointerState& pointer);
    void DispatchMove(const Input::PointerState& pointer);
    void DispatchRelease(const Input::PointerState& pointer);
    void Select(Component* component);
    void Draw();
    float DragThreshold() const;
    glm::vec2 Screen() const;

    World& _world;
    const Input& _input;
    std::function<glm::mat4()> _worldCamera;
    std::unique_ptr<Press> _press;
    Handle<Component> _selected;
    std::unique_ptr<InterfaceRenderer> _renderer;
    Lifetime _lifetime;
};

/// The nearest enabled component that is a `PointerHandler` taking any of `events`, from `object`
/// up through its parents.
Component* FindHandler(GameObject& object, unsigned events);

}  // namespace engine::ui
