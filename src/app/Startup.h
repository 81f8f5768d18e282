#pragma once

namespace engine {
class Application;
}

namespace game {

/// The game's composition root: puts the game into a fresh application, which a host (the window
/// or the driver) then runs. Opens the first scene.
/// `opensOutsideLinks`: the window opens web links in the browser; the driver and tests only record them.
void StartGame(engine::Application& application, bool opensOutsideLinks = false);

}  // namespace game
