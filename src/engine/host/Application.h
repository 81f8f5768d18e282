#pragma once

// One run of the game from options to exit: settings, data folder, preferences and the frame loop.

#include "engine/base/Clock.h"
#include "engine/base/EngineSettings.h"
#include "engine/base/Input.h"
#include "engine/host/Graphics.h"
#include "engine/host/InterfaceProbe.h"
#include "engine/host/Options.h"
#include "engine/host/Preferences.h"
#include "engine/host/Settings.h"
#include "engine/scene/World.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Assets;
class AudioSystem;
namespace ui {
class Interface;
}

/// One run of the game: the options it started with, its settings, data folder and preferences,
/// the asset catalogue, the world (which builds the scenes it loads from their files), the
/// player's input and the interface, and, once a host supplies it, the graphics device. A host (the window,
/// or the driver) owns it and runs its frames; the game's composition root fills it. Several may live one
/// after another in one process.
class Application {
public:
    /// Prepares the data folder and reads the preferences and settings, and makes the asset
    /// catalogue the one in use (`resources::Current`). Throws `StartupError` with a sentence for
    /// the person who started the game when one of them cannot be used.
    Application(engine::Options options, std::shared_ptr<IWallClock> wallClock);
    ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    const engine::Options& Options() const { return _options; }
    const engine::Settings& Settings() const { return _settings; }
    const std::filesystem::path& DataFolder() const { return _options.dataDir; }
    engine::Preferences& Preferences() { return _preferences; }
    engine::Assets& Assets() { return *_assets; }
    engine::World& World() { return *_world; }
    engine::Input& Input() { return _input; }
    IWallClock& WallClock() { return *_wallClock; }
    /// The seed the run was started with, given or drawn.
    std::uint64_t Seed() const { return _seed; }

    /// Opens the sound: the system's device when `audible` (silently when there is none), else
    /// silence that still keeps time, as the driver wants. Once.
    void OpenAudio(bool audible);
    /// Opens the sound over a loopback device instead, so a test can hear the mix (`Audio()->Render`).
    void OpenLoopbackAudio();
    AudioSystem* Audio() const { return _audio.get(); }

    /// Keeps an engine system or a platform service the composition root makes (the tasks' time, the
    /// tweens, physics, navigation, the local services) for the application's life. Systems go,
    /// latest first, after every scene has closed and before the world.
    template <typename T, typename... Args>
    T& AddSystem(Args&&... args) {
        auto system = std::make_shared<T>(std::forward<Args>(args)...);
        _systems.push_back(system);
        return *system;
    }
    /// Runs at shutdown, after the scenes have closed and before the systems go.
    void OnShutdown(std::function<void()> callback) { _onShutdown.push_back(std::move(callback)); }

    void SetGraphics(std::unique_ptr<IGraphicsDevice> graphics) { _graphics = std::move(graphics); }
    IGraphicsDevice* Graphics() const { return _graphics.get(); }
    /// The interface of the world's canvases, made with the world.
    ui::Interface& Ui() { return *_ui; }
    /// What the driver asks the interface; over `Ui()` unless a test puts in its own.
    void SetProbe(std::unique_ptr<IInterfaceProbe> probe) { _probe = std::move(probe); }
    IInterfaceProbe* Probe() const { return _probe.get(); }

    /// The names of the open popups, oldest first; the game's popup service fills this in.
    void SetOpenPopups(std::function<std::vector<std::string>()> openPopups) {
        _openPopups = std::move(openPopups);
    }
    std::vector<std::string> OpenPopups() const {
        return _openPopups ? _openPopups() : std::vector<std::string>{};
    }

    /// Runs one frame that lasted `seconds`: the world's frame, then the picture shown when it was
    /// drawn, then the frame's input cleared.
    void Frame(double seconds, bool draw);

    /// As on a phone: going to the background loses focus, then pauses; coming back resumes,
    /// then regains focus. Repeating either does nothing.
    void GoToBackground();
    void ComeToForeground();
    bool InBackground() const { return _world->Paused(); }
    /// The window's focus, while the game is not in the background.
    void SetFocus(bool hasFocus);
    /// Ends the run as closing the window does: to the background first, then quitting. Once.
    void Close();
    /// True once closed, or when the game asked to quit.
    bool Finished() const { return _closed || !_world || _world->QuitRequested(); }

    /// Frees the interface, the graphics device and then the world, while the host's window
    /// system still runs. Nothing of the application may be used afterwards.
    void Shutdown();

private:
    engine::Options _options;
    engine::Settings _settings;
    engine::Preferences _preferences;
    std::shared_ptr<IWallClock> _wallClock;
    std::uint64_t _seed;
    std::unique_ptr<IGraphicsDevice> _graphics;  // freed after the interface, before the world
    std::unique_ptr<engine::Assets> _assets;     // outlives the world, whose scenes it builds
    std::unique_ptr<engine::World> _world;
    engine::Input _input;
    std::unique_ptr<AudioSystem> _audio;      // goes before the world it plays in
    std::unique_ptr<ui::Interface> _ui;       // goes before the world it looks at
    std::unique_ptr<IInterfaceProbe> _probe;  // and this before the interface
    std::function<std::vector<std::string>()> _openPopups;
    std::vector<std::shared_ptr<void>> _systems;
    EngineSettings _engineSettings;
    std::vector<std::function<void()>> _onShutdown;
    bool _closed = false;
};

}  // namespace engine
