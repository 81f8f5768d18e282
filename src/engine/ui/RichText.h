#pragma once

// Markup in labels: colours, sizes and weights for stretches of text.

#include "engine/base/Color.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine::ui {

/// How a stretch of text looks.
struct TextStyle {
    Color color;
    float size = 24.0f;  // canvas units
    bool bold = false;
    bool italic = false;
    int link = -1;  // index into `Markup::links`, or none
};

struct StyledRun {
    std::string text;
    TextStyle style;
};

/// Text split into runs of one style, and the ids of its links.
struct Markup {
    std::vector<StyledRun> runs;
    std::vector<std::string> links;
    /// The text without tags.
    std::string Plain() const;
};

/// Reads the interface's tags: `<color=#RRGGBB>` (also #RGB, #RGBA, #RRGGBBAA and names such as
/// `green`), `<b>`, `<i>`, `<size=30>` (units, or `150%`), `<link=id>` and `<style=name>` (the
/// named looks: a colour name, "bold", "italic"), each closed by `</tag>`. Tags nest; a closing
/// tag ends the innermost one of its kind. Anything that is not a well-formed known tag is text.
/// With `rich` false the whole text is one run.
Markup ParseMarkup(std::string_view text, const TextStyle& base, bool rich = true);

/// "#RGB", "#RGBA", "#RRGGBB", "#RRGGBBAA" or a colour name; none when it is neither.
std::optional<Color> ParseColor(std::string_view text);

/// Decodes UTF-8; a broken sequence becomes U+FFFD.
std::u32string DecodeUtf8(std::string_view text);
std::string EncodeUtf8(std::u32string_view text);

}  // namespace engine::ui
