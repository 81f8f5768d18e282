/*
 * Lays out a label on demand and turns the result into glyph quads. `Block` and `Preferred` keep
 * their last results in mutable caches and redo the work only when an input differs, so fields can
 * be set freely with no call to announce it. `Populate` and `LinkAt` both go through `Block`, so
 * drawing and hit testing share one layout.
 */
#include "engine/ui/Text.h"

#include <cmath>

namespace engine::ui {

TextSettings Text::Settings() const {
    TextSettings settings;
    settings.font = &FindFont(font);
    settings.fontSize = fontSize;
    settings.color = color;
    settings.alignment = alignment;
    settings.wrap = wrap;
    settings.rich = richText;
    settings.lineSpacing = lineSpacing;
    return settings;
}

const TextBlock& Text::Block() const {
    const glm::vec2 box = Rect().Size();
    Cache& c = _cache;
    // Every input of the layout must be compared here and copied below, or a change to it would
    // show stale text. Colour counts because each glyph stores its own; the outline is left out
    // because only `Populate` uses it.
    if (c.box == box && c.text == text && c.font == font && c.fontSize == fontSize &&
        c.minFontSize == minFontSize && c.lineSpacing == lineSpacing && c.alignment == alignment &&
        c.wrap == wrap && c.richText == richText && c.bestFit == bestFit && c.color == color)
        return c.block;
    c.box = box;
    c.text = text;
    c.font = font;
    c.fontSize = fontSize;
    c.minFontSize = minFontSize;
    c.lineSpacing = lineSpacing;
    c.alignment = alignment;
    c.wrap = wrap;
    c.richText = richText;
    c.bestFit = bestFit;
    c.color = color;
    TextSettings settings = Settings();
    // The minimum is capped at the font size, so a label of size 8 with a minimum of 10 is not
    // enlarged.
    if (bestFit) settings.fontSize = BestFitSize(text, settings, box, std::min(minFontSize, fontSize));
    c.block = LayoutText(text, settings, box);
    return c.block;
}

glm::vec2 Text::Preferred(float width) const {
    if (!wrap) width = 0.0f;
    // Unwrapped and wrapped requests have separate slots, so asking for both in turn does not
    // evict either. Colour and alignment are not compared, as they cannot change the extent.
    Measured& m = _measured[width > 0.0f ? 1 : 0];
    if (m.width == width && m.text == text && m.font == font && m.fontSize == fontSize &&
        m.lineSpacing == lineSpacing && m.wrap == wrap && m.richText == richText)
        return m.extent;
    m.extent = MeasureText(text, Settings(), width);
    m.text = text;
    m.font = font;
    m.fontSize = fontSize;
    m.lineSpacing = lineSpacing;
    m.width = width;
    m.wrap = wrap;
    m.richText = richText;
    return m.extent;
}

std::optional<std::string> Text::LinkAt(glm::vec2 window) const {
    const auto local = Rect().WindowToLocal(window);
    if (!local) return std::nullopt;
    // Block coordinates start at the rectangle's minimum corner, so that corner is subtracted here
    // and added back in `Populate`.
    return Block().LinkAt(*local - Rect().LocalRect().min);
}

void Text::Populate(DrawList& list, float alpha) const {
    const TextBlock& block = Block();
    if (block.glyphs.empty()) return;
    const RectTransform& rect = Rect();
    const float pixels = rect.PixelsPerUnit();
    const glm::vec2 corner = rect.LocalRect().min;
    GlyphAtlas& atlas = Glyphs();

    auto draw = [&](const PlacedGlyph& glyph, int outline, glm::vec4 tint) {
        // Glyphs are rasterised at whole pixel sizes: size 24 at 1.5 pixels per unit asks the
        // atlas for 36.
        const int pixelSize = static_cast<int>(std::lround(glyph.size * pixels));
        if (pixelSize < 1) return;
        const GlyphImage& image =
            atlas.Get({glyph.font, glyph.codepoint, pixelSize, glyph.bold, glyph.italic, outline});
        if (image.size.x == 0) return;
        // Letters sit on whole pixels, so they stay sharp.
        const glm::vec2 pen = glm::round(rect.LocalToWindowPoint(corner + glyph.origin));
        const glm::vec2 topLeft = pen + glm::vec2(image.bearing);
        const glm::vec2 bottomRight = topLeft + glm::vec2(image.size);
        DrawList::Corners quad;
        // Corners run bottom left, bottom right, top right, top left, with window y growing
        // downwards. The texture coordinates below must keep the same order.
        quad.position = {glm::vec2(topLeft.x, bottomRight.y), bottomRight,
                         glm::vec2(bottomRight.x, topLeft.y), topLeft};
        // Texel coordinates: the atlas may grow while the frame is built.
        const glm::vec2 t0 = glm::vec2(image.position);
        const glm::vec2 t1 = t0 + glm::vec2(image.size);
        quad.uv = {glm::vec2(t0.x, t1.y), t1, glm::vec2(t1.x, t0.y), t0};
        list.AddQuad(quad, tint, DrawTexture::Glyphs, nullptr);
    };

    if (outlineWidth > 0.0f) {
        // A thin outline still gets one pixel where rounding would give zero. All outlines are
        // drawn before any letter, so none covers a neighbouring letter.
        const int outline = std::max(1, static_cast<int>(std::lround(outlineWidth * pixels)));
        for (const PlacedGlyph& glyph : block.glyphs)
            if (glyph.codepoint != U' ' && glyph.codepoint != U'\n')
                draw(glyph, outline, DrawColor(outlineColor, alpha));
    }
    for (const PlacedGlyph& glyph : block.glyphs)
        if (glyph.codepoint != U' ' && glyph.codepoint != U'\n')
            draw(glyph, 0, DrawColor(glyph.color, alpha));
}

}  // namespace engine::ui
