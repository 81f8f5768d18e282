#pragma once

// The game's composition root and the driver commands it brings.

namespace engine {
class Application;
class Driver;
}  // namespace engine

namespace game {

/// The game's composition root: puts the game into a fresh application, which a host (the window
/// or the driver) then runs. Opens the first scene.
/// `opensOutsideLinks`: the window opens web links in the browser and uses the desktop's clipboard;
/// the driver and tests only record links and keep a clipboard of their own.
void StartGame(engine::Application& application, bool opensOutsideLinks = false);

/// The driver's commands that come with the game's features: `save` and `autoplay`.
void AddDriverCommands(engine::Driver& driver);

}  // namespace game
