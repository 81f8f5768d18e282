#pragma once

// The label component.

#include "engine/ui/Font.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/TextLayout.h"

#include <boost/describe/class.hpp>

#include <array>
#include <optional>
#include <string>

namespace engine::ui {

/// A label. Letters are rasterised at the pixels they cover, so they stay crisp at any window
/// size. `text` may carry the tags of `ParseMarkup` when `richText` is on; with `bestFit` the
/// size shrinks (down to `minFontSize`) until the text fits its rectangle. `outlineWidth` draws a
/// border of `outlineColor` around the letters.
class Text final : public Graphic {
public:
    Text() { raycastTarget = false; }

    std::string text;
    std::string font{DisplayFontName};
    float fontSize = 24.0f;
    Alignment alignment = Alignment::TopLeft;
    bool wrap = true;
    bool richText = true;
    bool bestFit = false;
    float minFontSize = 10.0f;
    float lineSpacing = 1.0f;
    Color outlineColor{0.0f, 0.0f, 0.0f, 1.0f};
    float outlineWidth = 0.0f;  // canvas units

    /// The text laid out in its current rectangle (kept until something changes).
    const TextBlock& Block() const;
    /// The size it asks a layout for, wrapped at `width` when that is positive.
    glm::vec2 Preferred(float width) const;
    /// The link under a window point, if any.
    std::optional<std::string> LinkAt(glm::vec2 window) const;

    void Populate(DrawList& list, float alpha) const override;

private:
    TextSettings Settings() const;

    struct Cache {
        std::string text, font;
        float fontSize = 0, minFontSize = 0, lineSpacing = 0;
        Alignment alignment{};
        bool wrap = false, richText = false, bestFit = false;
        Color color;
        glm::vec2 box{-1.0f};
        TextBlock block;
    };
    mutable Cache _cache;
    // What the layout last asked, unwrapped and wrapped: it asks for both every frame.
    struct Measured {
        std::string text, font;
        float fontSize = 0, lineSpacing = 0, width = -1.0f;
        bool wrap = false, richText = false;
        glm::vec2 extent{0.0f};
    };
    mutable std::array<Measured, 2> _measured;

    BOOST_DESCRIBE_CLASS(Text, (Graphic),
                         (text, font, fontSize, alignment, wrap, richText, bestFit, minFontSize, lineSpacing,
                          outlineColor, outlineWidth),
                         (), ())
};

}  // namespace engine::ui
