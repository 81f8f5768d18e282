#pragma once

#include <glm/vec2.hpp>

#include <filesystem>
#include <optional>
#include <string>

namespace engine {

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

}  // namespace engine
