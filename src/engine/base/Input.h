#pragma once

// The player's pointer, keys and typed text for the current frame.

#include <glm/vec2.hpp>

#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// What the player is doing this frame: one pointer (the mouse, or one finger on a phone), keys and
/// typed text, and the size of the screen. The host (a window, or the driver) feeds it before a
/// frame; the interface and the game read it during the frame. Coordinates are window pixels from
/// the top left.
class Input {
public:
    struct PointerState {
        glm::vec2 position{0.0f};
        glm::vec2 delta{0.0f};  // movement during this frame
        bool held = false;      // down now
        bool pressed = false;   // went down this frame
        bool released = false;  // went up this frame
        float scroll = 0.0f;    // wheel steps this frame, positive away from the user
    };

    const PointerState& Pointer() const { return _pointer; }
    /// True in the frame a key went down. Names are SDL's key names ("Escape", "F1", "Return", "A").
    bool KeyPressed(std::string_view name) const;
    const std::vector<std::string>& KeysPressed() const { return _keys; }
    /// Text typed this frame, UTF-8.
    const std::string& Text() const { return _text; }

    glm::ivec2 ScreenSize() const { return _screenSize; }
    void SetScreenSize(glm::ivec2 size) { _screenSize = size; }

    // Fed by the host
    void MovePointer(glm::vec2 position);
    void PressPointer(glm::vec2 position);
    void ReleasePointer(glm::vec2 position);
    void Scroll(float steps) { _pointer.scroll += steps; }
    void PressKey(std::string name) { _keys.push_back(std::move(name)); }
    void Type(std::string_view text) { _text += text; }

    /// Clears what belongs to one frame; the host calls it after each frame.
    void EndFrame();

private:
    PointerState _pointer;
    std::vector<std::string> _keys;
    std::string _text;
    glm::ivec2 _screenSize{540, 960};
};

}  // namespace engine
