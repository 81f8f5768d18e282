#pragma once

// Draws the interface's draw list with OpenGL ES 3.

#include "engine/ui/DrawList.h"

#include <glm/vec2.hpp>

#include <memory>

namespace engine::ui {

/// Draws a `DrawList` with OpenGL ES 3 into the current framebuffer: one small batcher, its vertices
/// uploaded once a frame, and one shader built for each kind of quad (plain, sprite, glyph; cut by a
/// rounded mask or not). Made and used while a context is current.
class InterfaceRenderer {
public:
    InterfaceRenderer();
    ~InterfaceRenderer();
    InterfaceRenderer(const InterfaceRenderer&) = delete;
    InterfaceRenderer& operator=(const InterfaceRenderer&) = delete;

    /// `screen` is the framebuffer's size in pixels, which window pixels map onto one to one.
    void Draw(const DrawList& list, glm::ivec2 screen);

private:
    struct Impl;
    std::unique_ptr<Impl> _impl;
};

}  // namespace engine::ui
