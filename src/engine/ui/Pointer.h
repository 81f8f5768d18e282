#pragma once

// Pointer and keyboard events as interface components receive them.

#include <glm/vec2.hpp>

#include <string>
#include <string_view>
#include <vector>

namespace engine::ui {

/// The pointer as an interface event sees it, in window pixels from the top left.
struct PointerData {
    glm::vec2 position{0.0f};
    glm::vec2 delta{0.0f};  // since the last event of this press
    glm::vec2 pressPosition{0.0f};
    float scroll = 0.0f;  // wheel steps, positive away from the user
};

/// What a pointer handler takes part in.
enum PointerEvents : unsigned {
    HandlesPress = 1u << 0,   // down and up
    HandlesClick = 1u << 1,   // a press released on it without a drag
    HandlesDrag = 1u << 2,    // begin, move and end of a drag
    HandlesScroll = 1u << 3,  // the wheel
};

/// Implemented by components that react to the pointer. The interface sends each event to the
/// nearest handler of that kind from the topmost tap target under the pointer up to the canvas.
/// A drag that starts on one handler and is taken by another (a button in a scroll list) ends
/// the first one's press without a click.
class PointerHandler {
public:
    virtual ~PointerHandler() = default;
    virtual unsigned HandledEvents() const = 0;

    virtual void OnPointerDown(const PointerData&) {}
    /// The press ended: released, or taken over by a drag elsewhere.
    virtual void OnPointerUp(const PointerData&) {}
    virtual void OnPointerClick(const PointerData&) {}
    /// A press landed inside it and may become its drag: a coasting list stops here.
    virtual void OnPotentialDrag(const PointerData&) {}
    virtual void OnBeginDrag(const PointerData&) {}
    virtual void OnDrag(const PointerData&) {}
    virtual void OnEndDrag(const PointerData&) {}
    virtual void OnScroll(const PointerData&) {}
};

/// A control that takes the keyboard once selected by a tap (an input field). A tap elsewhere
/// deselects it.
class KeyboardReceiver {
public:
    virtual ~KeyboardReceiver() = default;
    virtual void OnSelect() {}
    virtual void OnDeselect() {}
    /// Text typed (UTF-8) and the names of keys pressed this frame.
    virtual void OnKeyboard(std::string_view text, const std::vector<std::string>& keys) = 0;
    /// False once it has let go of the keyboard by itself (Return).
    virtual bool WantsKeyboard() const { return true; }
};

}  // namespace engine::ui
