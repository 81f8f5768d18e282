#pragma once

// Breaking text into lines of placed glyphs.

#include "engine/ui/Font.h"
#include "engine/ui/Geometry.h"
#include "engine/ui/RichText.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine::ui {

/// What shapes a block of text, apart from its words.
struct TextSettings {
    const Font* font = nullptr;  // null: the display font
    float fontSize = 24.0f;
    Color color;
    Alignment alignment = Alignment::TopLeft;
    bool wrap = true;
    bool rich = true;
    float lineSpacing = 1.0f;  // a multiple of the font's line height
};

struct PlacedGlyph {
    const Font* font;
    char32_t codepoint;
    glm::vec2 origin;  // pen position on the baseline, canvas units from the box's lower-left
    float size;
    float advance;
    Color color;
    bool bold;  // thickened (the face has no bold of its own)
    bool italic;
    int link;
    std::size_t index;  // position among the letters of the plain text
};

struct TextLine {
    std::size_t first = 0;  // first glyph
    std::size_t count = 0;
    float width = 0.0f;
    float baseline = 0.0f;  // canvas units from the box's lower edge
    float ascent = 0.0f;
    float descent = 0.0f;  // positive
};

/// A block of text broken into lines and placed in a box.
struct TextBlock {
    std::vector<PlacedGlyph> glyphs;
    std::vector<TextLine> lines;
    std::vector<std::string> links;
    glm::vec2 extent{0.0f};  // widest line, and the height of all lines
    float fontSize = 0.0f;
    std::size_t letters = 0;  // letters of the plain text

    /// The id of the link whose letters cover `local` (box space), if any.
    std::optional<std::string> LinkAt(glm::vec2 local) const;
    /// Where a caret before letter `index` stands: its foot on the baseline, and its height.
    std::pair<glm::vec2, float> Caret(std::size_t index) const;
};

/// Lays `text` out in `box` (its lower-left corner is the origin of the glyphs' positions).
/// Lines break at spaces and at line feeds; a word longer than the box breaks where it must.
TextBlock LayoutText(std::string_view text, const TextSettings& settings, glm::vec2 box);

/// The size the text wants: the widest line unwrapped (or wrapped at `width` when `wrap` and
/// `width` > 0), and the height of its lines.
glm::vec2 MeasureText(std::string_view text, const TextSettings& settings, float width);

/// The largest whole font size from `settings.fontSize` down to `minimum` at which the text fits
/// `box` without a word cut across two lines; `minimum` when none does.
float BestFitSize(std::string_view text, const TextSettings& settings, glm::vec2 box, float minimum);

}  // namespace engine::ui
