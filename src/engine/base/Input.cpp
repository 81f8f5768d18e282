/*
 * Gathers pointer, key and text events between two calls of EndFrame, which clears the per-frame
 * values but keeps the pointer's position and whether it is held.
 */
#include "engine/base/Input.h"

#include <algorithm>

namespace engine {

bool Input::KeyPressed(std::string_view name) const {
    return std::find(_keys.begin(), _keys.end(), name) != _keys.end();
}

void Input::MovePointer(glm::vec2 position) {
    _pointer.delta += position - _pointer.position;
    _pointer.position = position;
}

void Input::PressPointer(glm::vec2 position) {
    MovePointer(position);
    // Only a change from up to down counts, so a repeated press while held is ignored.
    if (!_pointer.held) _pointer.pressed = true;
    _pointer.held = true;
}

void Input::ReleasePointer(glm::vec2 position) {
    MovePointer(position);
    if (_pointer.held) _pointer.released = true;
    _pointer.held = false;
}

void Input::EndFrame() {
    _pointer.delta = glm::vec2(0.0f);
    _pointer.pressed = false;
    _pointer.released = false;
    _pointer.scroll = 0.0f;
    _keys.clear();
    _text.clear();
}

}  // namespace engine
