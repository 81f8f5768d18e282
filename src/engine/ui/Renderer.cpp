#include "engine/ui/Renderer.h"

#include "engine/base/Log.h"
#include "engine/render/ShaderProgram.h"
#include "engine/ui/Font.h"
#include "engine/ui/Sprites.h"

#include <GLES3/gl3.h>
#include <fmt/format.h>
#include <glm/common.hpp>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace engine::ui {

namespace {

constexpr const char* VertexSource = R"(#version 300 es
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec2 aLocal;
layout(location = 4) in vec2 aHalf;
layout(location = 5) in float aRadius;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
out vec2 vLocal;
flat out vec2 vHalf;
flat out float vRadius;
void main() {
    vUv = aUv;
    vColor = aColor;
    vLocal = aLocal;
    vHalf = aHalf;
    vRadius = aRadius;
    gl_Position = vec4(aPosition.x / uScreen.x * 2.0 - 1.0, 1.0 - aPosition.y / uScreen.y * 2.0, 0.0, 1.0);
}
)";

// Plain colour, or sprite texels or glyph coverage, cut to a rounded rectangle by its distance field.
// The program is built for one kind of quad at a time: the software renderer shades both sides of
// every branch, and it has a fast path for a plain or textured quad that a distance field or a
// grey tint would leave. Glyphs share the sprites' build (their atlas reads as white with its
// coverage for alpha), so that a launch has one program fewer to build. `TEXELS` is 0 for plain
// colour, 1 for a texture; `ROUNDED` is 1 for a rounded quad's corners and edges, `ROUNDED_CLIP` 1
// when a rounded mask cuts, `GREY` 1 for a quad drawn in grey.
constexpr const char* FragmentSource = R"(
precision mediump float;
uniform sampler2D uTexture;
uniform highp vec4 uClipRect;    // a rounded mask's rectangle in window pixels: left, top, right, bottom
uniform highp float uClipRadius;  // its corner radius
uniform highp float uClipScreenHeight;
in vec2 vUv;
in vec4 vColor;
in vec2 vLocal;
flat in vec2 vHalf;
flat in float vRadius;
out vec4 outColor;
void main() {
    vec4 color = vColor;
#if TEXELS
    color *= texture(uTexture, vUv);
#endif
#if GREY
    color.rgb = vec3(dot(color.rgb, vec3(0.299, 0.587, 0.114)));
#endif
#if ROUNDED
    vec2 q = abs(vLocal) - vHalf + vRadius;
    float distance = length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - vRadius;
    color.a *= clamp(0.5 - distance, 0.0, 1.0);
#endif
#if ROUNDED_CLIP
    highp vec2 pixel = vec2(gl_FragCoord.x, uClipScreenHeight - gl_FragCoord.y);
    highp vec2 centre = (uClipRect.xy + uClipRect.zw) * 0.5;
    highp vec2 extent = (uClipRect.zw - uClipRect.xy) * 0.5;
    highp vec2 p = abs(pixel - centre) - extent + uClipRadius;
    highp float outside = length(max(p, 0.0)) + min(max(p.x, p.y), 0.0) - uClipRadius;
    color.a *= clamp(0.5 - outside, 0.0, 1.0);
#endif
    outColor = vec4(color.rgb * color.a, color.a);
}
)";

// A build of the shader: which kind of quad it draws.
struct VariantKey {
    int texels = 0;  // 0 plain colour, 1 sprite or glyphs
    bool rounded = false;
    bool roundedClip = false;
    bool grey = false;
    int Index() const { return ((texels * 2 + int(rounded)) * 2 + int(roundedClip)) * 2 + int(grey); }
    friend bool operator==(const VariantKey&, const VariantKey&) = default;
};
constexpr int VariantCount = 2 * 2 * 2 * 2;

// Triangles of one command drawn with one variant.
struct Run {
    const DrawCommand* command;
    VariantKey key;
    float clipRadius;
    std::uint32_t first;
    std::uint32_t count;
};

DrawVertex Blend(const DrawVertex& a, const DrawVertex& b, float t) {
    DrawVertex out = a;
    out.position = glm::mix(a.position, b.position, t);
    out.uv = glm::mix(a.uv, b.uv, t);
    out.color = glm::mix(a.color, b.color, t);
    out.local = glm::mix(a.local, b.local, t);
    return out;
}

// Where along a quad's side its rounded rectangle's straight middle begins and ends (0..1), or
// nothing when the corners meet.
std::optional<std::pair<float, float>> Middle(float from, float to, float half, float radius) {
    if (std::abs(to - from) < 1e-4f || half - radius <= 0.5f) return std::nullopt;
    float a = (-(half - radius) - from) / (to - from), b = ((half - radius) - from) / (to - from);
    if (a > b) std::swap(a, b);
    if (a <= 0.0f || b >= 1.0f) return std::nullopt;
    return std::pair{a, b};
}

// The next smaller level of an RGBA image: each texel the average of the two by two it covers (an
// odd side's last texel left out, a side of one kept as it is).
std::vector<std::uint8_t> HalfSize(const std::vector<std::uint8_t>& rgba, glm::ivec2 size) {
    const glm::ivec2 half = glm::max(size / 2, glm::ivec2(1));
    std::vector<std::uint8_t> out(static_cast<std::size_t>(half.x) * static_cast<std::size_t>(half.y) * 4);
    const auto at = [&](int x, int y, int channel) {
        x = std::min(x, size.x - 1);
        y = std::min(y, size.y - 1);
        return static_cast<int>(rgba[(static_cast<std::size_t>(y) * static_cast<std::size_t>(size.x) +
                                      static_cast<std::size_t>(x)) *
                                         4 +
                                     static_cast<std::size_t>(channel)]);
    };
    for (int y = 0; y < half.y; ++y)
        for (int x = 0; x < half.x; ++x)
            for (int channel = 0; channel < 4; ++channel) {
                const int sum = at(2 * x, 2 * y, channel) + at(2 * x + 1, 2 * y, channel) +
                                at(2 * x, 2 * y + 1, channel) + at(2 * x + 1, 2 * y + 1, channel);
                out[(static_cast<std::size_t>(y) * static_cast<std::size_t>(half.x) +
                     static_cast<std::size_t>(x)) *
                        4 +
                    static_cast<std::size_t>(channel)] = static_cast<std::uint8_t>((sum + 2) / 4);
            }
    return out;
}

}  // namespace

// One build of the interface's shader, for one kind of quad.
struct Variant {
    GLuint program = 0;
    bool built = false;
    GLint screen = -1, texture = -1, clipRect = -1, clipRadius = -1, clipHeight = -1;
};

struct InterfaceRenderer::Impl {
    Variant variants[VariantCount];
    GLuint vao = 0;
    GLuint vbo = 0;
    GLuint glyphTexture = 0;
    unsigned glyphVersion = 0;
    std::unordered_map<unsigned, GLuint> sprites;
    // This frame's triangles, rounded quads cut into their middle and their rim, and its runs.
    std::vector<DrawVertex> vertices;
    std::vector<Run> runs;

    // Built when first drawn with, so a launch compiles only what its first screens show.
    Variant& VariantFor(const VariantKey& key) {
        Variant& variant = variants[key.Index()];
        if (variant.built) return variant;
        variant.built = true;
        const std::string fragment = fmt::format(
            "#version 300 es\n#define TEXELS {}\n#define ROUNDED {}\n#define ROUNDED_CLIP {}\n#define GREY "
            "{}\n{}",
            key.texels, key.rounded ? 1 : 0, key.roundedClip ? 1 : 0, key.grey ? 1 : 0, FragmentSource);
        try {
            variant.program = LinkShaderProgram(VertexSource, fragment.c_str());
        } catch (const std::exception& error) {
            // The interface draws nothing of this kind rather than stopping the game.
            log::Error("[Interface] {}", error.what());
            return variant;
        }
        variant.screen = glGetUniformLocation(variant.program, "uScreen");
        variant.texture = glGetUniformLocation(variant.program, "uTexture");
        variant.clipRect = glGetUniformLocation(variant.program, "uClipRect");
        variant.clipRadius = glGetUniformLocation(variant.program, "uClipRadius");
        variant.clipHeight = glGetUniformLocation(variant.program, "uClipScreenHeight");
        return variant;
    }

    void Append(const DrawCommand& command, VariantKey key, float clipRadius, const DrawVertex* triangles,
                std::size_t count) {
        if (runs.empty() || runs.back().command != &command || runs.back().key != key)
            runs.push_back({&command, key, clipRadius, static_cast<std::uint32_t>(vertices.size()), 0});
        vertices.insert(vertices.end(), triangles, triangles + count);
        runs.back().count += static_cast<std::uint32_t>(count);
    }

    // A quad's corners in `DrawList` order (lower-left, lower-right, upper-right, upper-left), at
    // (u, v) across it.
    static DrawVertex At(const DrawVertex (&corner)[4], float u, float v) {
        return Blend(Blend(corner[0], corner[1], u), Blend(corner[3], corner[2], u), v);
    }

    // The list's commands as runs. A rounded quad's middle, most of its pixels, needs no distance
    // field: it goes into a run of its own with the cheaper program, and only its rim is cut.
    void Prepare(const DrawList& list) {
        const glm::ivec2 atlas = glm::max(Glyphs().Size(), glm::ivec2(1));
        vertices.clear();
        runs.clear();
        const auto& source = list.Vertices();
        for (const DrawCommand& command : list.Commands()) {
            VariantKey key;
            key.texels = command.texture == DrawTexture::None ? 0 : 1;
            const std::size_t commandStart = vertices.size();
            float clipRadius = 0.0f;
            if (command.roundedClip) {
                const Rect& rounded = command.roundedClip->rect;
                const float most = std::min(rounded.Width(), rounded.Height()) * 0.5f;
                clipRadius = std::clamp(command.roundedClip->radius, 0.0f, std::max(most, 0.0f));
            }
            key.roundedClip = clipRadius > 0.0f;
            for (std::uint32_t at = command.first; at + 6 <= command.first + command.count; at += 6) {
                const DrawVertex* quad = &source[at];
                key.grey = quad[0].mode > GrayscaleMode - 0.5f;
                key.rounded = quad[0].radius > 0.0f;
                if (!key.rounded) {
                    Append(command, key, clipRadius, quad, 6);
                    continue;
                }
                const DrawVertex corner[4] = {quad[0], quad[1], quad[2], quad[5]};
                const float radius = quad[0].radius;
                const auto across = Middle(corner[0].local.x, corner[1].local.x, quad[0].half.x, radius);
                const auto up = Middle(corner[0].local.y, corner[3].local.y, quad[0].half.y, radius);
                if (!across || !up) {
                    Append(command, key, clipRadius, quad, 6);
                    continue;
                }
                const float us[4] = {0.0f, across->first, across->second, 1.0f};
                const float vs[4] = {0.0f, up->first, up->second, 1.0f};
                for (const bool rim : {false, true}) {
                    key.rounded = rim;
                    for (int row = 0; row < 3; ++row)
                        for (int column = 0; column < 3; ++column) {
                            if ((row == 1 && column == 1) == rim) continue;
                            const DrawVertex a = At(corner, us[column], vs[row]),
                                             b = At(corner, us[column + 1], vs[row]);
                            const DrawVertex c = At(corner, us[column + 1], vs[row + 1]),
                                             d = At(corner, us[column], vs[row + 1]);
                            const DrawVertex piece[6] = {a, b, c, a, c, d};
                            Append(command, key, clipRadius, piece, 6);
                        }
                }
            }
            // Glyphs are placed in atlas pixels; the texture is read from 0 to 1.
            if (command.texture == DrawTexture::Glyphs)
                for (std::size_t at = commandStart; at < vertices.size(); ++at)
                    vertices[at].uv /= glm::vec2(atlas);
        }
    }

    GLuint SpriteTexture(const Sprite& sprite) {
        auto found = sprites.find(sprite.id);
        if (found != sprites.end()) return found->second;
        GLuint texture = 0;
        glGenTextures(1, &texture);
        glBindTexture(GL_TEXTURE_2D, texture);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        // The smaller levels are averaged here: the software renderer would build a program of
        // its own to make them, which costs a launch more than the averaging does.
        glm::ivec2 size = sprite.size;
        std::vector<std::uint8_t> level = sprite.rgba;
        for (GLint index = 0;; ++index) {
            glTexImage2D(GL_TEXTURE_2D, index, GL_RGBA8, size.x, size.y, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                         level.data());
            if (size.x <= 1 && size.y <= 1) break;
            level = HalfSize(level, size);
            size = glm::max(size / 2, glm::ivec2(1));
        }
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        sprites.emplace(sprite.id, texture);
        return texture;
    }

    GLuint GlyphTexture() {
        GlyphAtlas& atlas = Glyphs();
        if (!glyphTexture) glGenTextures(1, &glyphTexture);
        glBindTexture(GL_TEXTURE_2D, glyphTexture);
        if (glyphVersion != atlas.Version()) {
            glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
            glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, atlas.Size().x, atlas.Size().y, 0, GL_RED, GL_UNSIGNED_BYTE,
                         atlas.Texels().data());
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
            // Read as a sprite would be: white, with the glyph's coverage for alpha.
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_R, GL_ONE);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_G, GL_ONE);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_B, GL_ONE);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_A, GL_RED);
            glyphVersion = atlas.Version();
        }
        return glyphTexture;
    }
};

InterfaceRenderer::InterfaceRenderer() : _impl(std::make_unique<Impl>()) {
    Impl& gl = *_impl;
    glGenVertexArrays(1, &gl.vao);
    glGenBuffers(1, &gl.vbo);
    glBindVertexArray(gl.vao);
    glBindBuffer(GL_ARRAY_BUFFER, gl.vbo);
    const auto stride = static_cast<GLsizei>(sizeof(DrawVertex));
    auto attribute = [&](GLuint index, GLint size, std::size_t offset) {
        glEnableVertexAttribArray(index);
        glVertexAttribPointer(index, size, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offset));
    };
    attribute(0, 2, offsetof(DrawVertex, position));
    attribute(1, 2, offsetof(DrawVertex, uv));
    attribute(2, 4, offsetof(DrawVertex, color));
    attribute(3, 2, offsetof(DrawVertex, local));
    attribute(4, 2, offsetof(DrawVertex, half));
    attribute(5, 1, offsetof(DrawVertex, radius));
    glBindVertexArray(0);
}

InterfaceRenderer::~InterfaceRenderer() {
    Impl& gl = *_impl;
    for (auto& [id, texture] : gl.sprites) glDeleteTextures(1, &texture);
    if (gl.glyphTexture) glDeleteTextures(1, &gl.glyphTexture);
    glDeleteBuffers(1, &gl.vbo);
    glDeleteVertexArrays(1, &gl.vao);
    for (Variant& variant : gl.variants)
        if (variant.program) glDeleteProgram(variant.program);
}

void InterfaceRenderer::Draw(const DrawList& list, glm::ivec2 screen) {
    if (list.Commands().empty() || screen.x <= 0 || screen.y <= 0) return;
    Impl& gl = *_impl;
    gl.Prepare(list);
    glViewport(0, 0, screen.x, screen.y);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_ONE, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(gl.vao);
    glBindBuffer(GL_ARRAY_BUFFER, gl.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(gl.vertices.size() * sizeof(DrawVertex)),
                 gl.vertices.data(), GL_STREAM_DRAW);

    // The glyph atlas first: building the list may have added letters to it.
    const GLuint glyphs = gl.GlyphTexture();

    // Each program learns the frame's constants the first time this frame uses it.
    bool fresh[VariantCount] = {};
    const Variant* current = nullptr;
    const DrawCommand* state = nullptr;  // whose clip and texture are set
    bool scissor = false;
    for (const Run& run : gl.runs) {
        Variant& variant = gl.VariantFor(run.key);
        if (!variant.program) continue;
        const bool switched = &variant != current;
        if (switched) {
            glUseProgram(variant.program);
            current = &variant;
            if (!fresh[run.key.Index()]) {
                fresh[run.key.Index()] = true;
                glUniform2f(variant.screen, static_cast<float>(screen.x), static_cast<float>(screen.y));
                glUniform1i(variant.texture, 0);
                glUniform1f(variant.clipHeight, static_cast<float>(screen.y));
            }
        }
        const DrawCommand& command = *run.command;
        if (run.key.roundedClip && (switched || state != &command)) {
            const Rect& rounded = command.roundedClip->rect;
            glUniform4f(variant.clipRect, rounded.min.x, rounded.min.y, rounded.max.x, rounded.max.y);
            glUniform1f(variant.clipRadius, run.clipRadius);
        }
        if (state != &command) {
            state = &command;
            if (command.clip) {
                if (!scissor) glEnable(GL_SCISSOR_TEST);
                scissor = true;
                const Rect& clip = *command.clip;
                const auto x = static_cast<GLint>(std::floor(clip.min.x));
                const auto top = static_cast<GLint>(std::floor(clip.min.y));
                const auto width = static_cast<GLsizei>(std::ceil(clip.max.x) - static_cast<float>(x));
                const auto height = static_cast<GLsizei>(std::ceil(clip.max.y) - static_cast<float>(top));
                glScissor(x, screen.y - top - height, std::max(width, 0), std::max(height, 0));
            } else if (scissor) {
                glDisable(GL_SCISSOR_TEST);
                scissor = false;
            }
            if (command.texture == DrawTexture::Sprite)
                glBindTexture(GL_TEXTURE_2D, gl.SpriteTexture(*command.sprite));
            else if (command.texture == DrawTexture::Glyphs)
                glBindTexture(GL_TEXTURE_2D, glyphs);
        }
        glDrawArrays(GL_TRIANGLES, static_cast<GLint>(run.first), static_cast<GLsizei>(run.count));
    }
    glDisable(GL_SCISSOR_TEST);
    glBindVertexArray(0);
    glUseProgram(0);
}

}  // namespace engine::ui
