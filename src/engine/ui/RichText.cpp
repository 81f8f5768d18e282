/*
 * Turns label markup into styled runs and converts between UTF-8 and code points. `ParseMarkup`
 * walks the text from one '<' to the next, gathers plain text in a pending buffer and closes that
 * buffer into a run whenever a tag changes the current style. A stack of open tags keeps the style
 * each one replaced, so a closing tag can bring it back. Tag values go through `Apply`, which
 * shares `ParseColor` with outside callers, and a tag that is not understood stays in the text as
 * written.
 */
#include "engine/ui/RichText.h"

#include <array>
#include <charconv>
#include <cstdlib>
#include <utility>

namespace engine::ui {

namespace {

struct NamedColor {
    std::string_view name;
    Color color;
};
// The game's palette for tags written by name.
constexpr std::array NamedColors = {
    NamedColor{"white", {1.0f, 1.0f, 1.0f, 1.0f}},    NamedColor{"black", {0.0f, 0.0f, 0.0f, 1.0f}},
    NamedColor{"red", {0.9f, 0.26f, 0.24f, 1.0f}},    NamedColor{"green", {0.27f, 0.78f, 0.33f, 1.0f}},
    NamedColor{"blue", {0.24f, 0.5f, 0.94f, 1.0f}},   NamedColor{"yellow", {1.0f, 0.84f, 0.2f, 1.0f}},
    NamedColor{"orange", {1.0f, 0.58f, 0.16f, 1.0f}}, NamedColor{"purple", {0.6f, 0.36f, 0.86f, 1.0f}},
    NamedColor{"grey", {0.55f, 0.55f, 0.58f, 1.0f}},  NamedColor{"gray", {0.55f, 0.55f, 0.58f, 1.0f}},
    NamedColor{"cyan", {0.2f, 0.82f, 0.9f, 1.0f}},    NamedColor{"magenta", {0.9f, 0.3f, 0.76f, 1.0f}},
};

// Gives -1 for a character that is not a hex digit, which `ParseColor` takes as the sign to reject
// the whole colour.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Strips one pair of matching quotes, so `"red"` and `'red'` both read as red. The size check
// keeps a lone quote from counting as both ends of a pair.
std::string_view Unquote(std::string_view value) {
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
        return value.substr(1, value.size() - 2);
    return value;
}

enum class Kind { Color, Bold, Italic, Size, Link, Style };

// An opening tag still waiting for its close. `before` is the whole style in force just before the
// tag, not the value the tag set.
struct Open {
    Kind kind;
    TextStyle before;
};

// Names match exactly and in lower case, so `<B>` is no tag and remains text.
std::optional<Kind> KindOf(std::string_view name) {
    if (name == "color") return Kind::Color;
    if (name == "b") return Kind::Bold;
    if (name == "i") return Kind::Italic;
    if (name == "size") return Kind::Size;
    if (name == "link") return Kind::Link;
    if (name == "style") return Kind::Style;
    return std::nullopt;
}

// Applies an opening tag to `style`; false when its value makes no sense (it is then text).
bool Apply(Kind kind, std::string_view value, TextStyle& style, const TextStyle& base, Markup& markup) {
    switch (kind) {
        case Kind::Bold:
            style.bold = true;
            // The flag is set even when a value such as `<b=1>` makes this false, so the caller
            // must pass a copy of the style and drop it on failure.
            return value.empty();
        case Kind::Italic:
            style.italic = true;
            return value.empty();
        case Kind::Color: {
            auto color = ParseColor(value);
            if (!color) return false;
            style.color = *color;
            return true;
        }
        case Kind::Size: {
            bool percent = !value.empty() && value.back() == '%';
            if (percent) value.remove_suffix(1);
            float number = 0;
            // The whole value has to be consumed: "30px" stops at the 'p' and is refused, and a
            // bare "%" leaves nothing to read.
            auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), number);
            if (error != std::errc() || end != value.data() + value.size() || number <= 0) return false;
            // A percentage refers to the label's base size, not to the enclosing tag: with a base
            // of 24, `<size=150%>` gives 36 even inside `<size=10>`.
            style.size = percent ? base.size * number / 100.0f : number;
            return true;
        }
        case Kind::Link:
            if (value.empty()) return false;
            // The index is taken before the id is appended, so it names the new entry. The same id
            // used twice gets two entries.
            style.link = static_cast<int>(markup.links.size());
            markup.links.emplace_back(value);
            return true;
        case Kind::Style:
            if (value == "bold") {
                style.bold = true;
                return true;
            }
            if (value == "italic") {
                style.italic = true;
                return true;
            }
            if (auto color = ParseColor(value)) {
                style.color = *color;
                return true;
            }
            return false;
    }
    return false;
}

}  // namespace

// Text starting with '#' is read as hex only and never falls back to the names. Names are compared
// exactly, including case.
std::optional<Color> ParseColor(std::string_view text) {
    if (!text.empty() && text.front() == '#') {
        std::string_view digits = text.substr(1);
        if (digits.size() != 3 && digits.size() != 4 && digits.size() != 6 && digits.size() != 8)
            return std::nullopt;
        // Alpha starts at one, so the forms with three or six digits come out opaque.
        std::array<float, 4> channels{1, 1, 1, 1};
        const std::size_t width = digits.size() <= 4 ? 1 : 2;
        for (std::size_t i = 0; i * width < digits.size(); ++i) {
            int value = 0;
            for (std::size_t d = 0; d < width; ++d) {
                const int digit = HexDigit(digits[i * width + d]);
                if (digit < 0) return std::nullopt;
                value = value * 16 + digit;
            }
            // Repeats a single digit to fill the byte: in "#f80" the 8 becomes 8 * 17 = 136, the
            // same as 0x88, and f becomes 255.
            if (width == 1) value *= 17;
            channels[i] = static_cast<float>(value) / 255.0f;
        }
        return Color{channels[0], channels[1], channels[2], channels[3]};
    }
    for (const auto& named : NamedColors)
        if (named.name == text) return named.color;
    return std::nullopt;
}

// Tags may close out of order. `style` is what new text gets, `open` holds the unclosed tags with
// the innermost last, and `pending` is text seen since the last flush.
Markup ParseMarkup(std::string_view text, const TextStyle& base, bool rich) {
    Markup markup;
    TextStyle style = base;
    std::vector<Open> open;
    std::string pending;
    // Must run before `style` changes, since the pending text belongs to the old style.
    auto flush = [&] {
        if (pending.empty()) return;
        // Joins text to the previous run when nothing differs, so "a<b></b>b" yields one run "ab".
        // A new field in `TextStyle` has to be compared here too, or runs that differ only in it
        // would merge.
        if (!markup.runs.empty() && markup.runs.back().style.link == style.link &&
            markup.runs.back().style.color == style.color && markup.runs.back().style.size == style.size &&
            markup.runs.back().style.bold == style.bold && markup.runs.back().style.italic == style.italic) {
            markup.runs.back().text += pending;
        } else {
            markup.runs.push_back({std::move(pending), style});
        }
        pending.clear();
    };
    if (!rich) {
        pending = std::string(text);
        flush();
        return markup;
    }
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t lt = text.find('<', at);
        if (lt == std::string_view::npos) {
            pending += text.substr(at);
            break;
        }
        pending += text.substr(at, lt - at);
        const std::size_t gt = text.find('>', lt + 1);
        // Without a '>' in the rest of the text no further tag can be complete, so everything from
        // here on is literal.
        if (gt == std::string_view::npos) {
            pending += text.substr(lt);
            break;
        }
        std::string_view tag = text.substr(lt + 1, gt - lt - 1);
        bool understood = false;
        if (!tag.empty() && tag.front() == '/') {
            if (auto kind = KindOf(tag.substr(1))) {
                // Searches from the innermost tag outwards. When none of this kind is open,
                // `understood` stays false and the closing tag is shown as text.
                for (std::size_t i = open.size(); i-- > 0;) {
                    if (open[i].kind != *kind) continue;
                    flush();
                    // Undo this tag alone; tags opened inside it keep what they set.
                    TextStyle restored = style;
                    const TextStyle& before = open[i].before;
                    switch (*kind) {
                        case Kind::Color:
                            restored.color = before.color;
                            break;
                        case Kind::Bold:
                            restored.bold = before.bold;
                            break;
                        case Kind::Italic:
                            restored.italic = before.italic;
                            break;
                        case Kind::Size:
                            restored.size = before.size;
                            break;
                        case Kind::Link:
                            restored.link = before.link;
                            break;
                        case Kind::Style:
                            restored = before;
                            break;
                    }
                    style = restored;
                    // Only the matched entry goes, so the tags inside it can still be closed: in
                    // `<b><i>x</b>y</i>` the y is italic and `</i>` still finds its partner.
                    // `before` refers into this vector and must not be used after the erase.
                    open.erase(open.begin() + static_cast<std::ptrdiff_t>(i));
                    understood = true;
                    break;
                }
            }
        } else {
            const std::size_t equals = tag.find('=');
            std::string_view name = tag.substr(0, equals);
            std::string_view value =
                equals == std::string_view::npos ? std::string_view{} : Unquote(tag.substr(equals + 1));
            if (auto kind = KindOf(name)) {
                // Works on a copy, so a refused tag leaves the current style untouched.
                TextStyle next = style;
                if (Apply(*kind, value, next, base, markup)) {
                    // Flushes under the old style, then saves that style for the closing tag, and
                    // only then switches. Any other order would style the earlier text wrongly or
                    // lose what has to be restored.
                    flush();
                    open.push_back({*kind, style});
                    style = next;
                    understood = true;
                }
            }
        }
        // Puts the tag back with both of its brackets.
        if (!understood) pending += text.substr(lt, gt - lt + 1);
        at = gt + 1;
    }
    flush();
    return markup;
}

std::string Markup::Plain() const {
    std::string plain;
    for (const auto& run : runs) plain += run.text;
    return plain;
}

std::u32string DecodeUtf8(std::string_view text) {
    std::u32string out;
    // Each byte yields at most one code point, so this is enough room for any input.
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        // The high bits of the lead byte tell how many continuation bytes follow. A stray
        // continuation byte or an unknown lead gives -1.
        int extra = lead < 0x80           ? 0
                    : (lead >> 5) == 0x6  ? 1
                    : (lead >> 4) == 0xE  ? 2
                    : (lead >> 3) == 0x1E ? 3
                                          : -1;
        if (extra < 0) {
            out.push_back(U'\uFFFD');
            ++i;
            continue;
        }
        // Masks off the length bits, then each following byte adds six more. For C3 A9 the lead
        // leaves 3, and 3 << 6 | 0x29 is U+00E9.
        char32_t codepoint = extra == 0 ? lead : lead & (0x3F >> extra);
        bool broken = false;
        for (int k = 1; k <= extra; ++k) {
            if (i + static_cast<std::size_t>(k) >= text.size()) {
                broken = true;
                break;
            }
            const auto next = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
            if ((next & 0xC0) != 0x80) {
                broken = true;
                break;
            }
            codepoint = (codepoint << 6) | (next & 0x3F);
        }
        if (broken) {
            out.push_back(U'\uFFFD');
            // Skips just the lead byte, so a valid character after a cut sequence is not
            // swallowed. The bytes E2 82 at the end of the text therefore become two U+FFFD.
            ++i;
            continue;
        }
        out.push_back(codepoint);
        i += static_cast<std::size_t>(extra) + 1;
    }
    return out;
}

// Picks the shortest form for each code point: U+20AC falls in the three-byte range and becomes E2
// 82 AC.
std::string EncodeUtf8(std::u32string_view text) {
    std::string out;
    for (char32_t c : text) {
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else if (c < 0x800) {
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            out += static_cast<char>(0xE0 | (c >> 12));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (c >> 18));
            out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

}  // namespace engine::ui
