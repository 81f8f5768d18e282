#pragma once

// The OpenGL ES 3 device: its context, its framebuffer and reading a picture back.

#include <glm/glm.hpp>

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace engine {

/// The device could not be made; the message says why in words a player can act on.
class DeviceError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// Pixels read back from the screen: RGBA, 8 bits a channel, the top row first.
struct Image {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;

    glm::u8vec4 Pixel(int x, int y) const;
};

struct DeviceOptions {
    std::string title = "Railhead";
    glm::ivec2 size{540, 960};
    /// False makes a hidden window: for the driver and tests, which only read the frame back.
    bool visible = true;
    bool resizable = true;
    bool vsync = true;
};

/// A window with an OpenGL ES 3.0 context, current on the calling thread. The frame is drawn by
/// hooks of the world's `Phase::Draw`: the world renderer at order `Renderer::DrawOrder`, the
/// interface after it, and the world renderer's resolve of its smoothed frame at
/// `Renderer::ResolveOrder`. Then the host reads the frame back if it wants a picture, and presents.
///
///     auto device = GraphicsDevice::Create({.size = {540, 960}});   // throws DeviceError
///     Renderer renderer(world, *device);
///     world.Frame(dt);                  // draws
///     device->SaveScreenshot(path);     // optional, before presenting
///     device->Present();
///
/// With `SDL_VIDEODRIVER=offscreen` it works without a display.
class GraphicsDevice {
public:
    static std::unique_ptr<GraphicsDevice> Create(const DeviceOptions& options);
    ~GraphicsDevice();
    GraphicsDevice(const GraphicsDevice&) = delete;
    GraphicsDevice& operator=(const GraphicsDevice&) = delete;

    /// The size of the frame in pixels; it follows the window when the user resizes it.
    glm::ivec2 Size() const;
    /// Sets the window's size (the renderer follows on its next frame).
    void Resize(glm::ivec2 size);
    /// Shows the frame drawn since the last one.
    void Present();

    /// The frame as drawn so far (call before `Present`).
    Image ReadPixels() const;
    /// Writes the frame as drawn so far to a PNG file; false, with an error in the log, when it
    /// cannot be written.
    bool SaveScreenshot(const std::string& path) const;

    /// The SDL window, for the host's events: an `SDL_Window*`.
    void* NativeWindow() const { return _window; }
    std::uint32_t WindowId() const;
    /// The most samples the context allows for smoothing edges.
    int MaxSamples() const { return _maxSamples; }
    /// "renderer, version", for the log.
    const std::string& Description() const { return _description; }
    /// Whether the drawing is done by the processor (a software renderer such as Mesa's), which
    /// starts on a batch of work only when it is handed over.
    bool DrawsOnTheProcessor() const { return _drawsOnTheProcessor; }

private:
    GraphicsDevice() = default;

    void* _window = nullptr;  // SDL_Window*
    void* _context = nullptr;
    int _maxSamples = 0;
    std::string _description;
    bool _drawsOnTheProcessor = false;
};

/// Writes RGBA pixels as a PNG file; false, with an error in the log, when it cannot.
bool WritePng(const std::string& path, const Image& image);

}  // namespace engine
