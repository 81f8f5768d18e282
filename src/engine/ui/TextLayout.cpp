/*
 * Places text in a box whose origin is the bottom left corner, with y pointing up. `LayoutText`
 * parses the markup, flattens the runs into letters with their advances, breaks those into lines,
 * measures each line and then positions the glyphs. `MeasureText` runs the same layout for its
 * extent alone, and `BestFitSize` calls it repeatedly to search for a size. `LinkAt` and `Caret`
 * read the finished glyph positions.
 */
#include "engine/ui/TextLayout.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine::ui {

namespace {

// Synthesised bold widens each letter by this share of the font size.
constexpr float SyntheticBoldWidening = 0.05f;

// `style` points into the runs of the `Markup` the letters came from, so that markup must outlive
// them. `advance` already includes kerning towards the next letter.
struct Letter {
    char32_t codepoint;
    const Font* face;
    const TextStyle* style;
    bool syntheticBold;
    float advance;
};

std::vector<Letter> Letters(const Markup& markup, const Font& font) {
    std::vector<Letter> letters;
    for (const auto& run : markup.runs) {
        const Font* styled = &font;
        bool synthetic = false;
        if (run.style.bold) {
            if (font.Bold())
                styled = font.Bold();
            else
                synthetic = true;
        }
        for (char32_t c : DecodeUtf8(run.text)) {
            // Carriage returns vanish before letters are counted, so "\r\n" is one line break and
            // takes one index.
            if (c == U'\r') continue;
            if (c == U'\t') c = U' ';
            const Font& face = FaceFor(*styled, c);
            float advance = c == U'\n' ? 0.0f : face.Advance(c) * run.style.size;
            if (synthetic && c != U'\n') advance += run.style.size * SyntheticBoldWidening;
            // Kerning is added to the previous letter's advance, which moves this one. It applies
            // only within one face and size, as a pair across two faces or sizes has no common
            // value.
            if (!letters.empty() && letters.back().face == &face &&
                letters.back().style->size == run.style.size)
                letters.back().advance += face.Kerning(letters.back().codepoint, c) * run.style.size;
            letters.push_back({c, &face, &run.style, synthetic, advance});
        }
    }
    return letters;
}

struct Span {
    std::size_t begin, end;  // letters [begin, end), without the line feed that ended it
};

// Returns at least one span, even for empty text, and a final line feed leaves an empty last line.
// With letters 10 wide and a width of 35, "ab cd" gives [0, 2) and [3, 5): the space at the break
// belongs to neither.
std::vector<Span> BreakLines(const std::vector<Letter>& letters, float width, bool wrap) {
    std::vector<Span> spans;
    std::size_t start = 0;
    std::size_t lastSpace = std::numeric_limits<std::size_t>::max();
    float x = 0.0f;
    for (std::size_t i = 0; i < letters.size(); ++i) {
        const Letter& letter = letters[i];
        if (letter.codepoint == U'\n') {
            spans.push_back({start, i});
            start = i + 1;
            x = 0.0f;
            lastSpace = std::numeric_limits<std::size_t>::max();
            continue;
        }
        // Spaces may hang over the edge without causing a break. Requiring `i > start` leaves at
        // least one letter on each line, so a letter wider than the box cannot stall the loop, and
        // the small tolerance absorbs rounding.
        if (wrap && letter.codepoint != U' ' && x + letter.advance > width + 0.01f && i > start) {
            if (lastSpace != std::numeric_limits<std::size_t>::max() && lastSpace >= start) {
                spans.push_back({start, lastSpace});
                start = lastSpace + 1;
            } else {
                // No space on this line to break at, so the word is cut before the letter that
                // does not fit.
                spans.push_back({start, i});
                start = i;
            }
            lastSpace = std::numeric_limits<std::size_t>::max();
            x = 0.0f;
            // Letters after the space have moved to the new line, so their width is counted again
            // from its start.
            for (std::size_t k = start; k < i; ++k) x += letters[k].advance;
        }
        if (letter.codepoint == U' ') lastSpace = i;
        x += letter.advance;
    }
    spans.push_back({start, letters.size()});
    return spans;
}

// The width of the widest word, which wrapping can only place whole on a line at least as wide.
float WidestWord(std::string_view text, const TextSettings& settings) {
    const Font& font = settings.font ? *settings.font : FindFont(DisplayFontName);
    TextStyle base;
    base.size = settings.fontSize;
    const Markup markup = ParseMarkup(text, base, settings.rich);
    float widest = 0.0f, word = 0.0f;
    for (const Letter& letter : Letters(markup, font)) {
        if (letter.codepoint == U' ' || letter.codepoint == U'\n') {
            word = 0.0f;
            continue;
        }
        // Only spaces and line feeds end a word; a change of style does not, so `<b>a</b>b` is
        // measured as one.
        word += letter.advance;
        widest = std::max(widest, word);
    }
    return widest;
}

}  // namespace

TextBlock LayoutText(std::string_view text, const TextSettings& settings, glm::vec2 box) {
    const Font& font = settings.font ? *settings.font : FindFont(DisplayFontName);
    TextStyle base;
    base.color = settings.color;
    base.size = settings.fontSize;
    const Markup markup = ParseMarkup(text, base, settings.rich);
    const std::vector<Letter> letters = Letters(markup, font);
    // A box without width turns wrapping off instead of putting each letter on its own line.
    const std::vector<Span> spans = BreakLines(letters, box.x, settings.wrap && box.x > 0);

    TextBlock block;
    block.links = markup.links;
    block.fontSize = settings.fontSize;
    block.letters = letters.size();

    // Line boxes from the top down; baselines are placed once the block's height is known.
    struct Measured {
        float width, height, ascent, descent;
    };
    std::vector<Measured> measured;
    float height = 0.0f;
    float widest = 0.0f;
    for (const Span& span : spans) {
        float size = 0.0f, ascent = 0.0f, descent = 0.0f, lineHeight = 0.0f;
        std::size_t last = span.begin;
        for (std::size_t i = span.begin; i < span.end; ++i) {
            const Letter& letter = letters[i];
            size = std::max(size, letter.style->size);
            ascent = std::max(ascent, letter.face->Ascender() * letter.style->size);
            descent = std::max(descent, -letter.face->Descender() * letter.style->size);
            lineHeight = std::max(lineHeight, letter.face->LineHeight() * letter.style->size);
            // Trailing spaces do not count towards the width, so centred and right-aligned lines
            // are placed by their visible letters.
            if (letter.codepoint != U' ') last = i + 1;
        }
        // An empty line has no letters to measure and takes its height from the base font, so
        // blank lines keep their space.
        if (span.begin == span.end || size == 0.0f) {
            ascent = font.Ascender() * settings.fontSize;
            descent = -font.Descender() * settings.fontSize;
            lineHeight = font.LineHeight() * settings.fontSize;
        }
        float width = 0.0f;
        for (std::size_t i = span.begin; i < last; ++i) width += letters[i].advance;
        const float boxHeight = std::max(lineHeight, ascent + descent) * settings.lineSpacing;
        measured.push_back({width, boxHeight, ascent, descent});
        height += boxHeight;
        widest = std::max(widest, width);
    }
    block.extent = {widest, height};

    // The spare height is shared out by the alignment: with a box of 100, text of 40 and a
    // fraction of 0.5, the top is 100 - 60 * 0.5 = 70. Text taller than the box gives a negative
    // spare and overhangs it.
    const float top = box.y - (box.y - height) * (1.0f - VerticalFraction(settings.alignment));
    float lineTop = top;
    for (std::size_t l = 0; l < spans.size(); ++l) {
        const Span& span = spans[l];
        const Measured& m = measured[l];
        TextLine line;
        line.first = block.glyphs.size();
        line.width = m.width;
        line.ascent = m.ascent;
        line.descent = m.descent;
        // Splits the line's extra height evenly above and below the letters. With height 42,
        // ascent 20 and descent 6, the spare is 16, so the baseline lies 8 + 20 = 28 below the
        // line's top.
        line.baseline = lineTop - (m.height - (m.ascent + m.descent)) * 0.5f - m.ascent;
        float x = (box.x - m.width) * HorizontalFraction(settings.alignment);
        // Spaces get glyphs too, so carets and links can land on them. The stored `i` counts all
        // letters, including line feeds and spaces dropped at breaks, so it can run ahead of the
        // position in `glyphs`.
        for (std::size_t i = span.begin; i < span.end; ++i) {
            const Letter& letter = letters[i];
            block.glyphs.push_back({letter.face,
                                    letter.codepoint,
                                    {x, line.baseline},
                                    letter.style->size,
                                    letter.advance,
                                    letter.style->color,
                                    letter.syntheticBold,
                                    letter.style->italic,
                                    letter.style->link,
                                    i});
            x += letter.advance;
        }
        line.count = block.glyphs.size() - line.first;
        block.lines.push_back(line);
        lineTop -= m.height;
    }
    return block;
}

glm::vec2 MeasureText(std::string_view text, const TextSettings& settings, float width) {
    TextSettings measuring = settings;
    // Neither alignment nor box height affects the extent, so both are fixed here.
    measuring.alignment = Alignment::TopLeft;
    measuring.wrap = settings.wrap && width > 0;
    return LayoutText(text, measuring, {width > 0 ? width : 0.0f, 0.0f}).extent;
}

// Tries the full size first, then bisects over whole sizes. From 24 down to 10, if 18 is the
// largest that fits, it tries 17, 20, 18 and 19 and returns 18. When even the minimum does not
// fit, the minimum is returned and the text overflows.
float BestFitSize(std::string_view text, const TextSettings& settings, glm::vec2 box, float minimum) {
    auto fits = [&](float size) {
        TextSettings trial = settings;
        trial.fontSize = size;
        const glm::vec2 extent = MeasureText(text, trial, settings.wrap ? box.x : 0.0f);
        // A size at which a word would be cut in two does not fit: a smaller one reads better.
        const bool wordsWhole = !settings.wrap || WidestWord(text, trial) <= box.x + 0.01f;
        return extent.y <= box.y + 0.01f && extent.x <= box.x + 0.01f && wordsWhole;
    };
    int high = static_cast<int>(std::floor(settings.fontSize));
    int low = static_cast<int>(std::ceil(minimum));
    if (fits(settings.fontSize)) return settings.fontSize;
    if (low >= high || !fits(static_cast<float>(low))) return minimum;
    // fits(low) holds and fits(high) does not: find the largest size that fits.
    while (high - low > 1) {
        const int middle = (low + high) / 2;
        (fits(static_cast<float>(middle)) ? low : high) = middle;
    }
    return static_cast<float>(low);
}

std::optional<std::string> TextBlock::LinkAt(glm::vec2 local) const {
    for (const TextLine& line : lines)
        for (std::size_t i = line.first; i < line.first + line.count; ++i) {
            const PlacedGlyph& glyph = glyphs[i];
            if (glyph.link < 0) continue;
            // The hit area is the glyph's advance by the full height of its line, so there are no
            // gaps between letters of different sizes.
            if (local.x >= glyph.origin.x && local.x <= glyph.origin.x + glyph.advance &&
                local.y >= line.baseline - line.descent && local.y <= line.baseline + line.ascent)
                return links[static_cast<std::size_t>(glyph.link)];
        }
    return std::nullopt;
}

// Gives the caret's lower end and its height. It stands before the first glyph whose letter index
// reaches `index`, or after the last glyph when `index` lies beyond them all.
std::pair<glm::vec2, float> TextBlock::Caret(std::size_t index) const {
    // `LayoutText` always makes at least one line, so this serves a block that was never laid out.
    if (lines.empty()) return {{0.0f, 0.0f}, fontSize};
    for (const TextLine& line : lines) {
        for (std::size_t i = line.first; i < line.first + line.count; ++i)
            if (glyphs[i].index >= index)
                return {{glyphs[i].origin.x, line.baseline - line.descent}, line.ascent + line.descent};
    }
    const TextLine& last = lines.back();
    float x = 0.0f;
    if (last.count > 0) {
        const PlacedGlyph& glyph = glyphs[last.first + last.count - 1];
        x = glyph.origin.x + glyph.advance;
    }
    return {{x, last.baseline - last.descent}, last.ascent + last.descent};
}

}  // namespace engine::ui
