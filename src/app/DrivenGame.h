#pragma once

// The real game on the driver's simulated clock.

#include <cstdint>
#include <memory>

namespace engine {
class Application;
class Driver;
class SimulatedWallClock;
struct Options;
}  // namespace engine

namespace game {

/// The real game, composed as the shipped one, run by the driver on a simulated wall clock: what
/// `railhead-drive`, the scenario tests and the monkey all start. Nothing is drawn until a picture
/// is asked for; the offscreen graphics device is made then.
class DrivenGame {
public:
    /// `epochUnixMs`: where the simulated wall clock starts. With `hearTheMix` the sound goes to a
    /// loopback device that a test reads (`Application().Audio()->Render`); otherwise it is silent.
    /// Throws `engine::StartupError` when the game cannot start (a faulty asset, an unusable data
    /// folder).
    DrivenGame(engine::Options options, std::int64_t epochUnixMs, bool hearTheMix = false);
    ~DrivenGame();
    DrivenGame(const DrivenGame&) = delete;
    DrivenGame& operator=(const DrivenGame&) = delete;

    engine::Application& Application() { return *_application; }
    engine::Driver& Driver() { return *_driver; }
    engine::SimulatedWallClock& WallClock() { return *_wallClock; }

private:
    std::shared_ptr<engine::SimulatedWallClock> _wallClock;
    std::unique_ptr<engine::Application> _application;
    std::unique_ptr<engine::Driver> _driver;
};

}  // namespace game
