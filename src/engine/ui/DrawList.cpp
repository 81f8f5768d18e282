/*
 * Records quads as triangles in drawing order and groups consecutive ones into commands. Each quad
 * takes the clip and grey setting current when it is added, so these must be set beforehand. Clear
 * resets them together with the recorded geometry.
 */
#include "engine/ui/DrawList.h"

#include <glm/geometric.hpp>

#include <algorithm>

namespace engine::ui {

bool RoundedClip::Contains(glm::vec2 point) const {
    if (!rect.Contains(point)) return false;
    // Caps the radius at half the shorter side: a 100 by 20 rectangle with radius 30 uses 10.
    const float r = std::min(radius, std::min(rect.Width(), rect.Height()) * 0.5f);
    if (r <= 0.0f) return true;
    // Distance from the rectangle shrunk by the radius: within the radius is inside.
    const glm::vec2 q = glm::abs(point - rect.Center()) - (rect.Size() * 0.5f - glm::vec2(r));
    return glm::length(glm::max(q, glm::vec2(0.0f))) <= r;
}

void DrawList::Clear() {
    _vertices.clear();
    _commands.clear();
    _clip.reset();
    _roundedClip.reset();
    _grayscale = false;
}

void DrawList::AddQuad(const Corners& corners, glm::vec4 color, DrawTexture texture, const Sprite* sprite) {
    AddQuad(corners, color, texture, sprite, Rounding{});
}

void DrawList::AddQuad(const Corners& corners, glm::vec4 color, DrawTexture texture, const Sprite* sprite,
                       const Rounding& rounding) {
    if (color.a <= 0.0f) return;
    if (_clip && _clip->Empty()) return;
    // Compares with the last command only, since joining an earlier one would change the drawing
    // order: textures A, B, A make three commands.
    if (_commands.empty() || _commands.back().texture != texture || _commands.back().sprite != sprite ||
        _commands.back().clip != _clip || _commands.back().roundedClip != _roundedClip) {
        _commands.push_back(
            {texture, sprite, _clip, _roundedClip, static_cast<std::uint32_t>(_vertices.size()), 0});
    }
    // The grey offset is added to the texture's mode, so a grey sprite gets 11.
    const float mode = (texture == DrawTexture::None     ? 0.0f
                        : texture == DrawTexture::Sprite ? 1.0f
                                                         : 2.0f) +
                       (_grayscale ? GrayscaleMode : 0.0f);
    auto vertex = [&](int i) {
        _vertices.push_back(
            {corners.position[static_cast<std::size_t>(i)], corners.uv[static_cast<std::size_t>(i)], color,
             rounding.local[static_cast<std::size_t>(i)], rounding.half, rounding.radius, mode});
    };
    for (int i : {0, 1, 2, 0, 2, 3}) vertex(i);
    _commands.back().count += 6;
}

}  // namespace engine::ui
