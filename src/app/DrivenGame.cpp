/*
 * Builds the game on one simulated clock that the application and the driver share, making the
 * driver last and destroying it first.
 */
#include "app/DrivenGame.h"

#include "app/Startup.h"
#include "engine/base/Clock.h"
#include "engine/host/Application.h"
#include "engine/host/Driver.h"
#include "engine/host/Graphics.h"
#include "engine/host/Options.h"

namespace game {

DrivenGame::DrivenGame(engine::Options options, std::int64_t epochUnixMs)
    : _wallClock(std::make_shared<engine::SimulatedWallClock>(epochUnixMs)) {
    _application = std::make_unique<engine::Application>(std::move(options), _wallClock);
    _application->OpenAudio(/*audible=*/false);
    StartGame(*_application);
    _driver = std::make_unique<engine::Driver>(*_application, *_wallClock);
    AddDriverCommands(*_driver);
    // Runs later, so it reads the window size back from the application; the constructor's options
    // were already moved away. The raw pointer holds because the driver is dropped first.
    _driver->SetGraphicsFactory([app = _application.get()] {
        return engine::CreateGraphics(*app, {app->Settings().Product(), app->Options().size},
                                      /*visible=*/false);
    });
}

// The driver goes first: its commands hold references into the application.
DrivenGame::~DrivenGame() {
    _driver.reset();
    _application.reset();
}

}  // namespace game
