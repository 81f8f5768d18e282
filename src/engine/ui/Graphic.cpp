/*
 * Turns an image's settings and rectangle into quads for the draw list, and gives drawn components
 * their rectangle, tap test and tinted colour. Image::Populate works in local units with y up,
 * producing one quad or up to nine for a sliced sprite, and AddPiece converts each to window
 * pixels. Texture v runs down from the sprite's top, so the lower edge of a piece carries the
 * larger v. Grey shading is state held by the draw list, so it is set for one image and put back
 * when Populate leaves.
 */
#include "engine/ui/Graphic.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Sprites.h"

#include <algorithm>
#include <cmath>

namespace engine::ui {

void Graphic::Awake() {
    if (!RectTransform::Of(Owner())) Owner().AddComponent<RectTransform>();
}

// Adds the rectangle on demand too, so callers get a usable reference even before Awake has run.
RectTransform& Graphic::Rect() const {
    RectTransform* rect = RectTransform::Of(Owner());
    if (!rect) rect = &Owner().AddComponent<RectTransform>();
    return *rect;
}

// Tests the whole rectangle, so for an image the rounded-off corners and the bands left by
// preserveAspect take taps too.
bool Graphic::Hit(glm::vec2 local) const { return Rect().LocalRect().Contains(local); }

glm::vec4 Graphic::DrawColor(Color base, float alpha) const {
    return {base.r * _tint.r, base.g * _tint.g, base.b * _tint.b, base.a * _tint.a * alpha};
}

namespace {

// A piece of the image: a rectangle of its own space and the texture coordinates at its corners
// (u from the left, v from the top of the sprite).
struct Piece {
    ui::Rect area;
    glm::vec2 uvMin;  // at the lower-left corner
    glm::vec2 uvMax;  // at the upper-right corner
};

// Positions and texture coordinates must list the corners in the same order: lower left, lower
// right, upper right, upper left. `rounded` is the full shape being rounded, which may be larger
// than the piece, so the nine slices share one outline.
void AddPiece(DrawList& list, const RectTransform& rect, const Piece& piece, glm::vec4 color,
              const Sprite* sprite, float radius, const ui::Rect& rounded) {
    DrawList::Corners corners;
    const glm::vec2 local[4] = {piece.area.min,
                                {piece.area.max.x, piece.area.min.y},
                                piece.area.max,
                                {piece.area.min.x, piece.area.max.y}};
    for (int i = 0; i < 4; ++i)
        corners.position[static_cast<std::size_t>(i)] = rect.LocalToWindowPoint(local[i]);
    corners.uv = {glm::vec2(piece.uvMin.x, piece.uvMin.y), glm::vec2(piece.uvMax.x, piece.uvMin.y),
                  glm::vec2(piece.uvMax.x, piece.uvMax.y), glm::vec2(piece.uvMin.x, piece.uvMax.y)};
    DrawList::Rounding rounding;
    // Rounding is measured in pixels from the shape's centre. The radius is capped at the shorter
    // half side: 100 by 20 units at 2 pixels per unit gives a half size of (100, 20), so a radius
    // of 15 units becomes 30 and is cut to 20.
    if (radius > 0.0f) {
        const float pixels = rect.PixelsPerUnit();
        rounding.half = rounded.Size() * 0.5f * pixels;
        rounding.radius = std::min(radius * pixels, std::min(rounding.half.x, rounding.half.y));
        for (int i = 0; i < 4; ++i)
            rounding.local[static_cast<std::size_t>(i)] = (local[i] - rounded.Center()) * pixels;
    }
    list.AddQuad(corners, color, sprite ? DrawTexture::Sprite : DrawTexture::None, sprite, rounding);
}

}  // namespace

void Image::Populate(DrawList& list, float alpha) const {
    const RectTransform& rect = Rect();
    ui::Rect area = rect.LocalRect();
    if (area.Empty()) return;
    list.SetGrayscale(material == ImageMaterial::Grayscale);
    // Resets the list on each return path below, so grey does not leak into the next graphic.
    struct Restore {
        DrawList& list;
        ~Restore() { list.SetGrayscale(false); }
    } restore{list};
    const Sprite* texture = sprite.empty() ? nullptr : FindSprite(sprite);
    const glm::vec4 drawColor = DrawColor(color, alpha);

    // Shrinks one side and keeps the centre. A 200 by 100 sprite in a 300 by 100 area has aspect 2
    // against 3, so the width becomes 200 with 50 units left free on each side.
    if (texture && preserveAspect && texture->size.y > 0 && type != ImageType::Sliced) {
        const float aspect = static_cast<float>(texture->size.x) / static_cast<float>(texture->size.y);
        glm::vec2 size = area.Size();
        if (size.x / size.y > aspect)
            size.x = size.y * aspect;
        else
            size.y = size.x / aspect;
        area = {area.Center() - size * 0.5f, area.Center() + size * 0.5f};
    }

    if (type == ImageType::Sliced && texture) {
        const glm::vec2 spriteSize = glm::vec2(texture->size);
        // Margins in units: left, bottom, right, top; squeezed when the image is smaller.
        glm::vec4 margin = border * borderScale;
        const glm::vec2 size = area.Size();
        // Opposite margins shrink by the same factor so they cannot overlap: 30 and 30 in a width
        // of 40 become 20 and 20, which leaves the middle column without width.
        const float squeezeX = margin.x + margin.z > size.x ? size.x / (margin.x + margin.z) : 1.0f;
        const float squeezeY = margin.y + margin.w > size.y ? size.y / (margin.y + margin.w) : 1.0f;
        margin *= glm::vec4(squeezeX, squeezeY, squeezeX, squeezeY);
        const float xs[4] = {area.min.x, area.min.x + margin.x, area.max.x - margin.z, area.max.x};
        const float ys[4] = {area.min.y, area.min.y + margin.y, area.max.y - margin.w, area.max.y};
        // Texture cuts use the unsqueezed border in texels, so a squeezed corner is scaled down
        // and not cropped.
        const float us[4] = {0.0f, border.x / spriteSize.x, 1.0f - border.z / spriteSize.x, 1.0f};
        const float vs[4] = {1.0f, 1.0f - border.y / spriteSize.y, border.w / spriteSize.y, 0.0f};
        for (int row = 0; row < 3; ++row)
            for (int column = 0; column < 3; ++column) {
                Piece piece{{{xs[column], ys[row]}, {xs[column + 1], ys[row + 1]}},
                            {us[column], vs[row]},
                            {us[column + 1], vs[row + 1]}};
                if (piece.area.Empty()) continue;
                AddPiece(list, rect, piece, drawColor, texture, cornerRadius, area);
            }
        return;
    }

    Piece piece{area, {0.0f, 1.0f}, {1.0f, 0.0f}};
    if (type == ImageType::Filled) {
        const float amount = std::clamp(fillAmount, 0.0f, 1.0f);
        if (amount <= 0.0f) return;
        const glm::vec2 size = area.Size();
        switch (fillOrigin) {
            // The texture coordinates are cut along with the area, so the sprite is revealed and
            // not squashed: at 0.25 a bar 200 units wide draws 50 units showing the left quarter
            // of the sprite.
            case FillOrigin::Left:
                piece.area.max.x = area.min.x + size.x * amount;
                piece.uvMax.x = amount;
                break;
            case FillOrigin::Right:
                piece.area.min.x = area.max.x - size.x * amount;
                piece.uvMin.x = 1.0f - amount;
                break;
            case FillOrigin::Bottom:
                piece.area.max.y = area.min.y + size.y * amount;
                piece.uvMax.y = 1.0f - amount;
                break;
            case FillOrigin::Top:
                piece.area.min.y = area.max.y - size.y * amount;
                piece.uvMin.y = amount;
                break;
        }
    }
    // A filled bar keeps its rounded ends at whatever length it has.
    AddPiece(list, rect, piece, drawColor, texture, cornerRadius, piece.area);
}

}  // namespace engine::ui
