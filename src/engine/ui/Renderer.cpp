#include "engine/ui/Renderer.h"

#include "engine/base/Log.h"
#include "engine/render/ShaderProgram.h"
#include "engine/ui/Font.h"
#include "engine/ui/Sprites.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <exception>
#include <unordered_map>

namespace engine::ui {

namespace {

constexpr const char* VertexSource = R"(#version 300 es
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec2 aLocal;
layout(location = 4) in vec2 aHalf;
layout(location = 5) in float aRadius;
layout(location = 6) in float aMode;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
out vec2 vLocal;
out vec2 vHalf;
out float vRadius;
out float vMode;
void main() {
    vUv = aUv;
    vColor = aColor;
    vLocal = aLocal;
    vHalf = aHalf;
    vRadius = aRadius;
    vMode = aMode;
    gl_Position = vec4(aPosition.x / uScreen.x * 2.0 - 1.0, 1.0 - aPosition.y / uScreen.y * 2.0, 0.0, 1.0);
}
)";

// Plain colour, sprite texels or glyph coverage, cut to a rounded rectangle by its distance field.
constexpr const char* FragmentSource = R"(#version 300 es
precision mediump float;
uniform sampler2D uTexture;
uniform vec2 uAtlasSize;
uniform highp vec4 uClipRect;    // a rounded mask's rectangle in window pixels: left, top, right, bottom
uniform highp float uClipRadius;  // its corner radius; 0 when no rounded mask cuts
uniform highp float uClipScreenHeight;
in vec2 vUv;
in vec4 vColor;
in vec2 vLocal;
in vec2 vHalf;
in float vRadius;
in float vMode;
out vec4 outColor;
void main() {
    vec4 color = vColor;
    bool grayscale = vMode > 9.5;
    float mode = grayscale ? vMode - 10.0 : vMode;
    if (mode > 1.5) {
        color.a *= texture(uTexture, vUv / uAtlasSize).r;
    } else if (mode > 0.5) {
        color *= texture(uTexture, vUv);
    }
    if (grayscale) color.rgb = vec3(dot(color.rgb, vec3(0.299, 0.587, 0.114)));
    if (vRadius > 0.0) {
        vec2 q = abs(vLocal) - vHalf + vRadius;
        float distance = length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - vRadius;
        color.a *= clamp(0.5 - distance, 0.0, 1.0);
    }
    if (uClipRadius > 0.0) {
        highp vec2 pixel = vec2(gl_FragCoord.x, uClipScreenHeight - gl_FragCoord.y);
        highp vec2 centre = (uClipRect.xy + uClipRect.zw) * 0.5;
        highp vec2 extent = (uClipRect.zw - uClipRect.xy) * 0.5;
        highp vec2 q = abs(pixel - centre) - extent + uClipRadius;
        highp float outside = length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - uClipRadius;
        color.a *= clamp(0.5 - outside, 0.0, 1.0);
    }
    outColor = vec4(color.rgb * color.a, color.a);
}
)";

}  // namespace

struct InterfaceRenderer::Impl {
    GLuint program = 0;
    GLuint vao = 0;
    GLuint vbo = 0;
    GLint screenUniform = -1;
    GLint atlasUniform = -1;
    GLint textureUniform = -1;
    GLint clipRectUniform = -1;
    GLint clipRadiusUniform = -1;
    GLint clipHeightUniform = -1;
    GLuint glyphTexture = 0;
    unsigned glyphVersion = 0;
    GLuint white = 0;
    std::unordered_map<unsigned, GLuint> sprites;

    GLuint SpriteTexture(const Sprite& sprite) {
        auto found = sprites.find(sprite.id);
        if (found != sprites.end()) return found->second;
        GLuint texture = 0;
        glGenTextures(1, &texture);
        glBindTexture(GL_TEXTURE_2D, texture);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, sprite.size.x, sprite.size.y, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     sprite.rgba.data());
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glGenerateMipmap(GL_TEXTURE_2D);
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
            glyphVersion = atlas.Version();
        }
        return glyphTexture;
    }
};

InterfaceRenderer::InterfaceRenderer() : _impl(std::make_unique<Impl>()) {
    Impl& gl = *_impl;
    try {
        gl.program = LinkShaderProgram(VertexSource, FragmentSource);
    } catch (const std::exception& error) {
        // The interface draws nothing rather than stopping the game.
        log::Error("[Interface] {}", error.what());
    }
    gl.screenUniform = glGetUniformLocation(gl.program, "uScreen");
    gl.atlasUniform = glGetUniformLocation(gl.program, "uAtlasSize");
    gl.textureUniform = glGetUniformLocation(gl.program, "uTexture");
    gl.clipRectUniform = glGetUniformLocation(gl.program, "uClipRect");
    gl.clipRadiusUniform = glGetUniformLocation(gl.program, "uClipRadius");
    gl.clipHeightUniform = glGetUniformLocation(gl.program, "uClipScreenHeight");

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
    attribute(6, 1, offsetof(DrawVertex, mode));
    glBindVertexArray(0);

    const unsigned char white[4] = {255, 255, 255, 255};
    glGenTextures(1, &gl.white);
    glBindTexture(GL_TEXTURE_2D, gl.white);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
}

InterfaceRenderer::~InterfaceRenderer() {
    Impl& gl = *_impl;
    for (auto& [id, texture] : gl.sprites) glDeleteTextures(1, &texture);
    if (gl.glyphTexture) glDeleteTextures(1, &gl.glyphTexture);
    glDeleteTextures(1, &gl.white);
    glDeleteBuffers(1, &gl.vbo);
    glDeleteVertexArrays(1, &gl.vao);
    glDeleteProgram(gl.program);
}

void InterfaceRenderer::Draw(const DrawList& list, glm::ivec2 screen) {
    if (list.Commands().empty() || screen.x <= 0 || screen.y <= 0) return;
    Impl& gl = *_impl;
    glViewport(0, 0, screen.x, screen.y);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_ONE, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glUseProgram(gl.program);
    glUniform2f(gl.screenUniform, static_cast<float>(screen.x), static_cast<float>(screen.y));
    glUniform1i(gl.textureUniform, 0);
    glUniform1f(gl.clipHeightUniform, static_cast<float>(screen.y));
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(gl.vao);
    glBindBuffer(GL_ARRAY_BUFFER, gl.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(list.Vertices().size() * sizeof(DrawVertex)),
                 list.Vertices().data(), GL_STREAM_DRAW);

    // The glyph atlas first: building the list may have added letters to it.
    const GLuint glyphs = gl.GlyphTexture();
    const glm::ivec2 atlas = Glyphs().Size();
    glUniform2f(gl.atlasUniform, static_cast<float>(atlas.x), static_cast<float>(atlas.y));

    for (const DrawCommand& command : list.Commands()) {
        if (command.clip) {
            glEnable(GL_SCISSOR_TEST);
            const Rect& clip = *command.clip;
            const auto x = static_cast<GLint>(std::floor(clip.min.x));
            const auto top = static_cast<GLint>(std::floor(clip.min.y));
            const auto width = static_cast<GLsizei>(std::ceil(clip.max.x) - static_cast<float>(x));
            const auto height = static_cast<GLsizei>(std::ceil(clip.max.y) - static_cast<float>(top));
            glScissor(x, screen.y - top - height, std::max(width, 0), std::max(height, 0));
        } else {
            glDisable(GL_SCISSOR_TEST);
        }
        if (command.roundedClip) {
            const Rect& rounded = command.roundedClip->rect;
            glUniform4f(gl.clipRectUniform, rounded.min.x, rounded.min.y, rounded.max.x, rounded.max.y);
            const float most = std::min(rounded.Width(), rounded.Height()) * 0.5f;
            glUniform1f(gl.clipRadiusUniform,
                        std::clamp(command.roundedClip->radius, 0.0f, std::max(most, 0.0f)));
        } else {
            glUniform1f(gl.clipRadiusUniform, 0.0f);
        }
        switch (command.texture) {
            case DrawTexture::None:
                glBindTexture(GL_TEXTURE_2D, gl.white);
                break;
            case DrawTexture::Sprite:
                glBindTexture(GL_TEXTURE_2D, gl.SpriteTexture(*command.sprite));
                break;
            case DrawTexture::Glyphs:
                glBindTexture(GL_TEXTURE_2D, glyphs);
                break;
        }
        glDrawArrays(GL_TRIANGLES, static_cast<GLint>(command.first), static_cast<GLsizei>(command.count));
    }
    glDisable(GL_SCISSOR_TEST);
    glBindVertexArray(0);
    glUseProgram(0);
}

}  // namespace engine::ui
