#pragma once

// What a host needs from the drawing side: a window request and a picture after each frame.

#include <glm/vec2.hpp>

#include <filesystem>
#include <optional>
#include <string>

namespace engine {

class Application;

/// What a host needs from the drawing side: a picture to show after each drawn frame, and the
/// current picture as a PNG for the driver's `shot`. The renderer implements it; the host owns it
/// through the application.
class IGraphicsDevice {
public:
    virtual ~IGraphicsDevice() = default;

    /// The drawing surface in pixels.
    virtual glm::ivec2 Size() const = 0;
    /// Shows what the frame's drawing phase drew.
    virtual void Present() = 0;
    /// Draws the current state of the world into `file`, with the authoring outlines when asked.
    /// Returns an error sentence when that cannot be done.
    virtual std::optional<std::string> SaveShot(const std::filesystem::path& file, bool outlines) = 0;
};

/// The window a graphics device is asked to open.
struct WindowRequest {
    std::string title;
    glm::ivec2 size;
};

/// The game's drawing: a window with an OpenGL ES 3 context, the world's renderer, and the
/// interface over it. A visible one draws every drawn frame; a hidden one (the driver's) draws only
/// for a shot, the frame as it stands, without running one. Throws `StartupError` when no context
/// can be had.
std::unique_ptr<IGraphicsDevice> CreateGraphics(Application& application, const WindowRequest& request,
                                                bool visible);

}  // namespace engine
