#pragma once

// The desktop window and its event loop, as a phone's activity would run the game.

#include "engine/base/Lifetime.h"
#include "engine/host/Graphics.h"

#include <glm/vec2.hpp>

#include <functional>
#include <memory>
#include <string>

namespace engine {

class Application;

/// Opens the window and its drawing context; the host has started the window system first.
using GraphicsFactory = std::function<std::unique_ptr<IGraphicsDevice>(const WindowRequest& request)>;

/// The game in a desktop window: portrait, resizable, 60 frames a second, the mouse as the finger.
/// The window's life is the phone's: losing focus is the application losing focus, minimising is
/// going to the background (no frames run until it is restored), and closing the window, SIGINT
/// and SIGTERM go to the background and then quit.
class DesktopHost {
public:
    static constexpr double FramesPerSecond = 60.0;

    /// Starts the window system and opens the window. Throws `StartupError` when there is no
    /// display. Without a factory the window draws the game (`CreateGraphics`).
    explicit DesktopHost(Application& application, GraphicsFactory graphics = nullptr);
    ~DesktopHost();
    DesktopHost(const DesktopHost&) = delete;
    DesktopHost& operator=(const DesktopHost&) = delete;

    /// Runs until the game ends; returns the exit status.
    int Run();
    /// Handles the pending window events and runs one frame when the game is in the foreground,
    /// waiting out the rest of the frame's time. False once the game has ended.
    bool RunOnce();

    /// The size the window was opened with: the one asked for, or the default shrunk to fit.
    glm::ivec2 WindowSize() const { return _windowSize; }

private:
    void HandleEvents();

    Application& _application;
    glm::ivec2 _windowSize;
    std::uint64_t _lastTicks = 0;
    std::uint64_t _ticksPerSecond = 1;
    Lifetime _lifetime;
};

}  // namespace engine
