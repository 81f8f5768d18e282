#pragma once

namespace engine {
class Application;
}

namespace game {

/// The game's composition root: puts the game into a fresh application, which a host (the window
/// or the driver) then runs. Opens the first scene.
void StartGame(engine::Application& application);

}  // namespace game
