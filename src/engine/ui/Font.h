#pragma once

// The interface's fonts and the atlas their letters are rasterised into.

#include <glm/vec2.hpp>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace engine::ui {

/// The face the game's interface is written in, and the one used for letters it lacks.
inline constexpr std::string_view DisplayFontName = "Quicksand-Bold";
inline constexpr std::string_view FallbackFontName = "Lato-Bold";

/// One face of a packaged TrueType font. Metrics are in ems (multiply by the font size in
/// canvas units); they come from the outlines, unhinted, so layout is the same at every window
/// size and only rasterisation depends on pixels.
class Font {
public:
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    const std::string& Name() const { return _name; }
    float Ascender() const { return _ascender; }
    float Descender() const { return _descender; }  // below the baseline, negative
    float LineHeight() const { return _lineHeight; }
    bool HasGlyph(char32_t codepoint) const;
    float Advance(char32_t codepoint) const;
    float Kerning(char32_t left, char32_t right) const;
    /// A heavier face of the same family, or null: bold is then thickened when drawn.
    const Font* Bold() const { return _bold; }

    struct Impl;
    Impl& Internals() const { return *_impl; }

private:
    friend class FontLibrary;
    Font(std::string name, std::unique_ptr<Impl> impl);

    std::string _name;
    std::unique_ptr<Impl> _impl;
    float _ascender = 0.8f;
    float _descender = -0.2f;
    float _lineHeight = 1.2f;
    const Font* _bold = nullptr;
};

/// Finds a font by its file name without extension ("Quicksand-Bold", "Lato-Regular") among the
/// packaged fonts. An unknown name logs one error and gives the display font.
const Font& FindFont(std::string_view name);
/// The face that draws `codepoint` for `font`: itself, or the fallback when it lacks the letter.
const Font& FaceFor(const Font& font, char32_t codepoint);

/// Where a rasterised glyph is in the atlas, and how it sits on its pen position (pixels, y down).
struct GlyphImage {
    glm::ivec2 position{0};  // top-left texel in the atlas
    glm::ivec2 size{0};
    glm::ivec2 bearing{0};  // from the pen position on the baseline to the bitmap's top-left
};

/// Rasterised glyphs, each at the pixel size it is drawn at, in one grey-scale texture that grows
/// as needed. Outlines are glyphs widened by their width in pixels. The drawing side uploads the
/// texels whenever `Version` changes.
class GlyphAtlas {
public:
    struct Key {
        const Font* font;
        char32_t codepoint;
        int pixelSize;
        bool bold;    // thickened because the family has no heavier face
        bool italic;  // slanted
        int outline;  // widened by this many pixels
        friend bool operator==(const Key&, const Key&) = default;
    };

    const GlyphImage& Get(const Key& key);
    glm::ivec2 Size() const { return _size; }
    const std::vector<std::uint8_t>& Texels() const { return _texels; }
    unsigned Version() const { return _version; }

private:
    struct Hash {
        std::size_t operator()(const Key& key) const;
    };
    bool Pack(glm::ivec2 size, glm::ivec2& at);
    void Grow();

    glm::ivec2 _size{512, 512};
    std::vector<std::uint8_t> _texels = std::vector<std::uint8_t>(512 * 512, 0);
    unsigned _version = 1;
    glm::ivec2 _shelf{1, 1};
    int _shelfHeight = 0;
    std::unordered_map<Key, GlyphImage, Hash> _glyphs;
};

/// The one glyph atlas of the process: fonts are read-only files, so their rasterised letters can
/// be shared by every interface drawn in it. Main thread only.
GlyphAtlas& Glyphs();

}  // namespace engine::ui
