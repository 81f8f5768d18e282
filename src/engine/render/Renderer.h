#pragma once

// Draws the world's cameras, meshes, lines and particles each frame.

#include "engine/base/Lifetime.h"
#include "engine/render/Model.h"

#include <cstddef>
#include <memory>

namespace engine {

class World;
class GraphicsDevice;

struct RenderSettings {
    /// Samples per pixel for smooth edges; 1 turns smoothing off. Capped by the device.
    int msaaSamples = 4;
    /// Texels across the sun's shadow map.
    int shadowMapSize = 1024;
};

/// What the last frame drew, for the bench and tests.
struct RenderStats {
    int cameras = 0;
    int drawn = 0;   // meshes and batches drawn, over all cameras
    int culled = 0;  // meshes and batches skipped as out of view
    std::size_t triangles = 0;
    int drawCalls = 0;
    int shadowCasters = 0;            // meshes and batches drawn into the sun's shadow map
    std::size_t shadowTriangles = 0;  // sent to it
};

/// Draws the world's cameras, lit meshes, lines and particles into the device's frame, once per
/// frame in `Phase::Draw` at `DrawOrder`. It only reads the world; what it keeps (uploaded meshes,
/// merged batches) is its own cache.
///
/// Cameras learn the frame's size at the start of every frame (`Phase::Input`), drawn or not, so
/// the pointer can be projected into the world in a frame that draws nothing.
///
/// When its hook returns, the frame it draws into holds the world, bound, with the viewport over
/// the whole frame, depth testing, face culling and blending off and no program bound. That is a
/// multisampled frame when edges are smoothed, framebuffer 0 otherwise. The interface draws over
/// it at a higher order, with its own GL state; at `ResolveOrder`, after everything else, the
/// smoothed frame goes onto framebuffer 0. The interface is smoothed with the world, and nothing
/// waits for the world to be drawn before the interface is sent.
class Renderer {
public:
    static constexpr int DrawOrder = 0;
    static constexpr int ResolveOrder = 1000;

    Renderer(World& world, GraphicsDevice& device);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    RenderSettings settings;
    ModelLibrary& Models();
    const RenderStats& LastFrame() const;

    /// Draws one frame; the hook calls it, and so may a tool that draws without running a frame,
    /// which then calls `Resolve()` once whatever goes over the world is drawn.
    void Draw();
    /// Puts the frame `Draw()` smoothed onto framebuffer 0, bound after; without smoothing there
    /// is nothing to do.
    void Resolve();

private:
    struct Impl;
    std::unique_ptr<Impl> _impl;
    Disposable _sizeHook;
    Disposable _hook;
    Disposable _resolveHook;
};

}  // namespace engine
