#pragma once

// How the driver asks the interface what a tap at a point would reach.

#include <glm/vec2.hpp>

#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace engine {

class GameObject;
namespace ui {
class Interface;
}

/// A rectangle on the screen in window pixels, from the top left.
struct ScreenRect {
    float x = 0, y = 0, width = 0, height = 0;
    glm::vec2 Centre() const { return {x + width / 2, y + height / 2}; }
};

/// The state a control shows: a toggle's, a slider's or an input field's.
using ControlValue = std::variant<bool, double, std::string>;

/// What the hosts and the driver ask of the interface. Taps go through the interface's ordinary
/// hit-testing, so an answer here is exactly what a finger would get.
class IInterfaceProbe {
public:
    struct Control {
        GameObject* object;
        ScreenRect rect;
    };

    virtual ~IInterfaceProbe() = default;

    /// The control a tap at `point` would reach now, or null when it reaches none (it may be
    /// stopped by a modal backdrop, or land on nothing).
    virtual GameObject* HitTest(glm::vec2 point) const = 0;
    /// Every control that a tap on its centre would reach now.
    virtual std::vector<Control> ReachableControls() const = 0;

    /// Where the object's interface rectangle is on the screen, if it has one.
    virtual std::optional<ScreenRect> RectOf(const GameObject& object) const = 0;
    /// The text the object shows, if it holds text.
    virtual std::optional<std::string> TextOf(const GameObject& object) const = 0;
    /// The value the object's control holds, if it has one.
    virtual std::optional<ControlValue> ValueOf(const GameObject& object) const = 0;
};

/// The probe over the game's own interface: its hit-testing, its rectangles, the text of a text,
/// an input field or a control's label, and the state of a toggle or a slider.
std::unique_ptr<IInterfaceProbe> MakeInterfaceProbe(const ui::Interface& ui);

}  // namespace engine
