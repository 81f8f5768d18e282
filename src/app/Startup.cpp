#include "app/Startup.h"

#include "engine/host/Application.h"

namespace game {

void StartGame(engine::Application& application) {
    // The scene that holds the services living until a restart; its contents come with the
    // game's features.
    application.World().LoadScene("Entry", engine::LoadMode::Single);
}

}  // namespace game
