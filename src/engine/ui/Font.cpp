/*
 * Opens font files with FreeType, measures letters in ems and rasterises them into an atlas of
 * coverage values. FindFont resolves names through one process-wide library that remembers
 * failures as well as fonts, and FaceFor picks the font that can draw a letter. Measuring works in
 * unscaled font units, while GlyphAtlas::Get sets a pixel size on the same FreeType face. Images
 * are packed in rows; once the atlas is full at its largest height, all of them are dropped and
 * positions read earlier no longer hold.
 */
#include "engine/ui/Font.h"

#include "engine/base/Log.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <map>
#include <mutex>
#include <unordered_map>

namespace engine::ui {

// The face is closed by Font's destructor, not here. Both maps are mutable because const lookups
// fill them on first use.
struct Font::Impl {
    FT_Face face = nullptr;
    float unitsPerEm = 1000.0f;
    mutable std::unordered_map<char32_t, float> advances;
    mutable std::unordered_map<char32_t, FT_UInt> indices;

    FT_UInt Index(char32_t codepoint) const {
        auto found = indices.find(codepoint);
        if (found != indices.end()) return found->second;
        const FT_UInt index = FT_Get_Char_Index(face, codepoint);
        indices.emplace(codepoint, index);
        return index;
    }
};

/// The packaged fonts, opened once each and kept for the process.
class FontLibrary {
public:
    static FontLibrary& Instance() {
        static FontLibrary library;
        return library;
    }

    const Font* Load(const std::string& name) {
        auto found = _fonts.find(name);
        if (found != _fonts.end()) return found->second.get();
        std::unique_ptr<Font> font;
        for (const char* folder : Folders) {
            const std::filesystem::path path = std::filesystem::path(folder) / (name + ".ttf");
            // The error_code overload does not throw; a path that cannot be checked counts as
            // absent.
            std::error_code error;
            if (!std::filesystem::exists(path, error)) continue;
            auto impl = std::make_unique<Font::Impl>();
            if (FT_New_Face(_library, path.c_str(), 0, &impl->face) != 0) {
                log::Error("[Interface] the font file {} could not be read", path.string());
                // A file that exists but cannot be read ends the search, so the next folder is not
                // tried.
                break;
            }
            // At least 1, because every metric is divided by it and a face without scalable
            // outlines may report 0.
            impl->unitsPerEm = static_cast<float>(std::max<FT_UShort>(impl->face->units_per_EM, 1));
            font.reset(new Font(name, std::move(impl)));
            break;
        }
        Font* raw = font.get();
        // A null font is stored too, so a missing name is searched for on disk only once. The raw
        // pointer stays valid, as moving the unique_ptr does not move the font.
        _fonts.emplace(name, std::move(font));
        if (raw) raw->_bold = LoadBold(name);
        return raw;
    }

    FT_Library Library() const { return _library; }

private:
    // Where Debian's fonts-quicksand and fonts-lato install them.
    static constexpr std::array Folders = {"/usr/share/fonts/truetype/quicksand",
                                           "/usr/share/fonts/truetype/lato"};

    FontLibrary() {
        if (FT_Init_FreeType(&_library) != 0) log::Error("[Interface] FreeType could not start");
    }
    ~FontLibrary() {
        // Fonts must go first: FT_Done_FreeType also destroys the library's open faces, and each
        // Font's destructor would then close its face a second time.
        _fonts.clear();
        if (_library) FT_Done_FreeType(_library);
    }

    // Splits the name at its last dash and steps to a heavier weight: "X-Regular" gives "X-Bold",
    // whose own load looks for "X-Black". Black and BoldItalic lead nowhere, which ends the
    // recursion through Load. The result is null when there is no heavier file.
    const Font* LoadBold(const std::string& name) {
        const auto dash = name.rfind('-');
        if (dash == std::string::npos) return nullptr;
        const std::string family = name.substr(0, dash);
        const std::string weight = name.substr(dash + 1);
        std::string heavier;
        if (weight == "Bold")
            heavier = "Black";
        else if (weight == "Italic")
            heavier = "BoldItalic";
        else if (weight == "Regular" || weight == "Medium" || weight == "Light" || weight == "Thin")
            heavier = "Bold";
        if (heavier.empty()) return nullptr;
        return Load(family + "-" + heavier);
    }

    FT_Library _library = nullptr;
    std::map<std::string, std::unique_ptr<Font>> _fonts;
};

Font::Font(std::string name, std::unique_ptr<Impl> impl) : _name(std::move(name)), _impl(std::move(impl)) {
    const FT_Face face = _impl->face;
    // Font units become ems: an ascender of 750 in a face of 1000 units per em gives 0.75.
    _ascender = static_cast<float>(face->ascender) / _impl->unitsPerEm;
    _descender = static_cast<float>(face->descender) / _impl->unitsPerEm;
    _lineHeight = static_cast<float>(face->height) / _impl->unitsPerEm;
}

Font::~Font() {
    if (_impl && _impl->face) FT_Done_Face(_impl->face);
}

// FreeType returns index 0 for a character the face lacks.
bool Font::HasGlyph(char32_t codepoint) const { return _impl->Index(codepoint) != 0; }

float Font::Advance(char32_t codepoint) const {
    auto found = _impl->advances.find(codepoint);
    if (found != _impl->advances.end()) return found->second;
    float advance = 0.0f;
    // NO_SCALE yields font units, so the result does not depend on the pixel size the atlas last
    // set on this face. A glyph that fails to load is cached with advance 0.
    if (FT_Load_Glyph(_impl->face, _impl->Index(codepoint), FT_LOAD_NO_SCALE | FT_LOAD_NO_HINTING) == 0)
        advance = static_cast<float>(_impl->face->glyph->advance.x) / _impl->unitsPerEm;
    _impl->advances.emplace(codepoint, advance);
    return advance;
}

float Font::Kerning(char32_t left, char32_t right) const {
    if (!FT_HAS_KERNING(_impl->face)) return 0.0f;
    FT_Vector kerning{};
    // Unscaled like the advances, so both can be added in ems; a negative result pulls the pair
    // together.
    if (FT_Get_Kerning(_impl->face, _impl->Index(left), _impl->Index(right), FT_KERNING_UNSCALED, &kerning) !=
        0)
        return 0.0f;
    return static_cast<float>(kerning.x) / _impl->unitsPerEm;
}

const Font& FindFont(std::string_view name) {
    auto& library = FontLibrary::Instance();
    if (const Font* font = library.Load(std::string(name))) return *font;
    // Remembers the names already complained about, so text that asks for a missing font
    // repeatedly logs it once.
    static std::vector<std::string> reported;
    if (std::find(reported.begin(), reported.end(), name) == reported.end()) {
        reported.emplace_back(name);
        log::Error("[Interface] no font named '{}'; using {}", name, DisplayFontName);
    }
    // Tries the display font, then the fallback font, and throws only when neither loads, so a
    // returned reference always names a real font.
    const Font* display = library.Load(std::string(DisplayFontName));
    if (!display) {
        display = library.Load(std::string(FallbackFontName));
        if (!display)
            throw std::runtime_error("the packaged fonts (fonts-quicksand, fonts-lato) are missing");
    }
    return *display;
}

const Font& FaceFor(const Font& font, char32_t codepoint) {
    if (font.HasGlyph(codepoint)) return font;
    const Font& fallback = FindFont(FallbackFontName);
    // When neither font has the letter, the original one is kept and draws its own missing-glyph
    // shape.
    return fallback.HasGlyph(codepoint) ? fallback : font;
}

std::size_t GlyphAtlas::Hash::operator()(const Key& key) const {
    std::size_t hash = std::hash<const void*>()(key.font);
    auto mix = [&](std::size_t value) { hash ^= value + 0x9e3779b97f4a7c15ull + (hash << 6) + (hash >> 2); };
    mix(key.codepoint);
    mix(static_cast<std::size_t>(key.pixelSize));
    // The two style flags fill the low bits below the outline: outline 2 in bold gives 9, in
    // italic 10.
    mix(static_cast<std::size_t>(key.outline) * 4 + (key.bold ? 1 : 0) + (key.italic ? 2 : 0));
    return hash;
}

// Places images left to right on a shelf and opens a new shelf below the tallest image when the
// row is full. With a width of 100 and the shelf at x 80, an image 20 wide needs 101 and moves
// down. False means no room; an image wider than the atlas less both gaps fails at any height.
bool GlyphAtlas::Pack(glm::ivec2 size, glm::ivec2& at) {
    constexpr int Gap = 1;
    if (size.x + 2 * Gap > _size.x) return false;
    if (_shelf.x + size.x + Gap > _size.x) {
        _shelf = {Gap, _shelf.y + _shelfHeight + Gap};
        _shelfHeight = 0;
    }
    if (_shelf.y + size.y + Gap > _size.y) return false;
    at = _shelf;
    _shelf.x += size.x + Gap;
    _shelfHeight = std::max(_shelfHeight, size.y);
    return true;
}

void GlyphAtlas::Grow() {
    constexpr int MaxHeight = 4096;
    if (_size.y >= MaxHeight) {
        // Full at the largest size: start again; letters still in use are rasterised anew.
        _glyphs.clear();
        std::fill(_texels.begin(), _texels.end(), 0);
        _shelf = {1, 1};
        _shelfHeight = 0;
        return;
    }
    // Only the height grows. Rows keep their width, so existing texels and glyph positions stay
    // where they are, and the new rows start at zero.
    _size.y *= 2;
    _texels.resize(static_cast<std::size_t>(_size.x) * static_cast<std::size_t>(_size.y), 0);
}

const GlyphImage& GlyphAtlas::Get(const Key& key) {
    auto found = _glyphs.find(key);
    if (found != _glyphs.end()) return found->second;

    GlyphImage image;
    std::vector<std::uint8_t> coverage;
    const FT_Face face = key.font->Internals().face;
    FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(std::max(1, key.pixelSize)));
    // The matrix is in 16.16 fixed point: 0x3800 is 0.21875, so a point 32 pixels above the
    // baseline moves 7 pixels right.
    FT_Matrix slant{0x10000, key.italic ? 0x3800 : 0, 0, 0x10000};
    FT_Set_Transform(face, key.italic ? &slant : nullptr, nullptr);
    if (FT_Load_Glyph(face, key.font->Internals().Index(key.codepoint),
                      FT_LOAD_TARGET_LIGHT | FT_LOAD_NO_BITMAP) == 0) {
        FT_GlyphSlot slot = face->glyph;
        if (key.bold && slot->format == FT_GLYPH_FORMAT_OUTLINE) {
            // Outline units are 1/64 pixel. The strength is a twentieth of the size, so 40 pixels
            // gives 128, or 2 pixels; at 10 pixels and below the floor of 32 keeps it at half a
            // pixel.
            const FT_Pos strength = std::max<FT_Pos>(32, key.pixelSize * 64 / 20);
            FT_Outline_EmboldenXY(&slot->outline, strength, strength);
        }
        if (FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL) == 0) {
            const FT_Bitmap& bitmap = slot->bitmap;
            image.size = {static_cast<int>(bitmap.width), static_cast<int>(bitmap.rows)};
            // FreeType measures the top upwards from the baseline; negated, it counts downwards
            // like the bitmap's rows.
            image.bearing = {slot->bitmap_left, -slot->bitmap_top};
            coverage.resize(static_cast<std::size_t>(image.size.x) * static_cast<std::size_t>(image.size.y));
            // Copied texel by texel because FreeType's rows may be padded to a pitch larger than
            // the width, while coverage is tightly packed.
            for (int y = 0; y < image.size.y; ++y)
                for (int x = 0; x < image.size.x; ++x)
                    coverage[static_cast<std::size_t>(y * image.size.x + x)] =
                        bitmap.buffer[y * bitmap.pitch + x];
        }
    }
    // The transform stays on the face until replaced, so it is cleared for later loads.
    FT_Set_Transform(face, nullptr, nullptr);

    if (key.outline > 0 && image.size.x > 0) {
        // Widen the letter by the outline's width, softly at the rim.
        const int r = key.outline;
        const glm::ivec2 grown = image.size + glm::ivec2(2 * r);
        std::vector<std::uint8_t> widened(
            static_cast<std::size_t>(grown.x) * static_cast<std::size_t>(grown.y), 0);
        for (int y = 0; y < grown.y; ++y)
            for (int x = 0; x < grown.x; ++x) {
                float best = 0.0f;
                for (int dy = -r - 1; dy <= r + 1; ++dy)
                    for (int dx = -r - 1; dx <= r + 1; ++dx) {
                        const int sx = x - r + dx, sy = y - r + dy;
                        if (sx < 0 || sy < 0 || sx >= image.size.x || sy >= image.size.y) continue;
                        // Weight falls from 1 to 0 across the last pixel. For an outline of 2,
                        // texels up to 1.5 away count fully, at 2 by half and from 2.5 not at all.
                        const float weight = std::clamp(
                            static_cast<float>(r) + 0.5f - std::sqrt(static_cast<float>(dx * dx + dy * dy)),
                            0.0f, 1.0f);
                        best = std::max(best,
                                        weight * coverage[static_cast<std::size_t>(sy * image.size.x + sx)]);
                    }
                widened[static_cast<std::size_t>(y * grown.x + x)] =
                    static_cast<std::uint8_t>(std::lround(best));
            }
        coverage = std::move(widened);
        image.size = grown;
        // The image grew by r on each side, so its origin moves back by r to keep the letter in
        // place.
        image.bearing -= glm::ivec2(r);
    }

    if (image.size.x > 0 && image.size.y > 0) {
        glm::ivec2 at;
        while (!Pack(image.size, at)) {
            const bool cleared = _size.y >= 4096;
            Grow();
            // An image that does not fit even the emptied atlas is given size zero, which ends the
            // loop and leaves it undrawn.
            if (cleared && !Pack(image.size, at)) {
                image.size = {0, 0};
                break;
            }
        }
        if (image.size.x > 0) {
            image.position = at;
            for (int y = 0; y < image.size.y; ++y)
                std::copy_n(coverage.begin() + y * image.size.x, image.size.x,
                            _texels.begin() + (at.y + y) * _size.x + at.x);
            ++_version;
        }
    }
    // Blank letters such as a space, and those that failed, are stored with size zero too, so they
    // are not rasterised again on each request.
    return _glyphs.emplace(key, image).first->second;
}

GlyphAtlas& Glyphs() {
    static GlyphAtlas atlas;
    return atlas;
}

}  // namespace engine::ui
