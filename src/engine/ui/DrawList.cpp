#include "engine/ui/DrawList.h"

namespace engine::ui {

void DrawList::Clear() {
    _vertices.clear();
    _commands.clear();
    _clip.reset();
    _grayscale = false;
}

void DrawList::AddQuad(const Corners& corners, glm::vec4 color, DrawTexture texture, const Sprite* sprite) {
    AddQuad(corners, color, texture, sprite, Rounding{});
}

void DrawList::AddQuad(const Corners& corners, glm::vec4 color, DrawTexture texture, const Sprite* sprite,
                       const Rounding& rounding) {
    if (color.a <= 0.0f) return;
    if (_clip && _clip->Empty()) return;
    if (_commands.empty() || _commands.back().texture != texture || _commands.back().sprite != sprite ||
        _commands.back().clip != _clip) {
        _commands.push_back({texture, sprite, _clip, static_cast<std::uint32_t>(_vertices.size()), 0});
    }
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
