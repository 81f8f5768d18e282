#pragma once

// The interface's drawing, recorded as clipped quads for the renderer.

#include "engine/ui/Geometry.h"

#include <glm/vec4.hpp>

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace engine::ui {

struct Sprite;

/// One corner of a quad, in window pixels. `local`, `half` and `radius` describe the rounded
/// rectangle the pixel lies in (pixels from its centre, its half size, its corner radius); a
/// radius of 0 draws square corners.
inline constexpr float GrayscaleMode = 10.0f;

struct DrawVertex {
    glm::vec2 position;
    glm::vec2 uv;
    glm::vec4 color;
    glm::vec2 local;
    glm::vec2 half;
    float radius;
    float mode;  // 0 plain colour, 1 sprite texels, 2 glyph coverage; + GrayscaleMode drawn in grey
};

enum class DrawTexture { None, Sprite, Glyphs };

/// A rounded rectangle that cuts what is drawn (window pixels): a rounded mask's shape.
struct RoundedClip {
    Rect rect;
    float radius = 0.0f;

    /// Whether a window point lies inside the rounded shape.
    bool Contains(glm::vec2 point) const;
    friend bool operator==(const RoundedClip&, const RoundedClip&) = default;
};

/// A run of triangles that share a texture and a clip rectangle (window pixels), and the rounded
/// shape inside that rectangle, if any.
struct DrawCommand {
    DrawTexture texture = DrawTexture::None;
    const Sprite* sprite = nullptr;
    std::optional<Rect> clip;
    std::optional<RoundedClip> roundedClip;
    std::uint32_t first = 0;  // index of its first vertex
    std::uint32_t count = 0;  // vertices, three per triangle
};

/// What the interface draws in one frame, in order, without any graphics calls: the drawing side
/// turns it into draw calls, and tests read it.
class DrawList {
public:
    struct Corners {
        std::array<glm::vec2, 4> position;  // lower-left, lower-right, upper-right, upper-left
        std::array<glm::vec2, 4> uv{glm::vec2(0, 1), glm::vec2(1, 1), glm::vec2(1, 0), glm::vec2(0, 0)};
    };
    struct Rounding {
        glm::vec2 half{0.0f};
        float radius = 0.0f;
        std::array<glm::vec2, 4> local{};
    };

    void Clear();
    void SetClip(std::optional<Rect> clip, std::optional<RoundedClip> rounded = std::nullopt) {
        _clip = clip;
        _roundedClip = rounded;
    }
    const std::optional<Rect>& Clip() const { return _clip; }
    const std::optional<RoundedClip>& Rounded() const { return _roundedClip; }
    /// Quads added while set are drawn in grey.
    void SetGrayscale(bool grayscale) { _grayscale = grayscale; }
    void AddQuad(const Corners& corners, glm::vec4 color, DrawTexture texture, const Sprite* sprite,
                 const Rounding& rounding);
    void AddQuad(const Corners& corners, glm::vec4 color, DrawTexture texture, const Sprite* sprite);

    const std::vector<DrawVertex>& Vertices() const { return _vertices; }
    const std::vector<DrawCommand>& Commands() const { return _commands; }

private:
    std::vector<DrawVertex> _vertices;
    std::vector<DrawCommand> _commands;
    std::optional<Rect> _clip;
    std::optional<RoundedClip> _roundedClip;
    bool _grayscale = false;
};

}  // namespace engine::ui
