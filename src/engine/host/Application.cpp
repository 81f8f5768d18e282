/*
 * Builds the parts of one run, drives its frames and focus changes, and takes the parts down in a
 * fixed order. Construction goes from the data folder through settings and assets to the world,
 * then the interface over it. The world holds the pause and focus state, so the background and
 * focus methods ask it before changing anything. Frames and focus calls need a live world, so they
 * must come before Shutdown.
 */
#include "engine/host/Application.h"

#include "engine/assets/Assets.h"
#include "engine/audio/Audio.h"
#include "engine/base/Log.h"
#include "engine/host/DataFolder.h"
#include "engine/ui/Interface.h"

#include <random>

namespace engine {
namespace {

engine::Options Prepared(engine::Options options) {
    if (auto problem = PrepareDataFolder(options.dataDir)) throw StartupError(*problem);
    return options;
}

std::vector<std::filesystem::path> SearchPath(const engine::Options& options) {
    // The built-in folder is a fallback: it is not added to a list the caller gave.
    if (options.assetDirs.empty()) return {BuiltInAssetsDir()};
    return options.assetDirs;
}

engine::Settings LoadSettings(const engine::Options& options) {
    // The built-in folder is last; settings are the build's and are not overridden.
    const auto file =
        (options.assetDirs.empty() ? BuiltInAssetsDir() : options.assetDirs.back()) / "settings.yaml";
    try {
        return Settings::Load(file);
    } catch (const std::exception& error) {
        throw StartupError(
            fmt::format("The game's settings cannot be read ({}); rebuild the game or restore its "
                        "assets folder.",
                        error.what()));
    }
}

std::uint64_t DrawSeed() {
    std::random_device device;
    // Each draw gives 32 bits; the first fills the upper half of the seed and the second the
    // lower.
    return (static_cast<std::uint64_t>(device()) << 32) ^ device();
}

}  // namespace

// Members are initialised in the order the header declares them, not the order written here. The
// options must stay first, so the folder is prepared before anything uses it, and the assets and
// world need what precedes them.
Application::Application(engine::Options options, std::shared_ptr<IWallClock> wallClock)
    : _options(Prepared(std::move(options))),
      _settings(LoadSettings(_options)),
      _preferences(_options.dataDir),
      _wallClock(std::move(wallClock)),
      _seed(_options.seed ? *_options.seed : DrawSeed()),
      _assets(Assets::FromFolders(SearchPath(_options))),
      _world(std::make_unique<engine::World>(_wallClock, _seed)) {
    _ui = std::make_unique<ui::Interface>(*_world, _input);
    _probe = MakeInterfaceProbe(*_ui);
    resources::Use(_assets.get());
    _assets->InstallSceneBuilder(*_world);
    _world->Provide(_engineSettings);
    _input.SetScreenSize(_options.size);
    log::Info("[Application] {} {}, seed {}, data in {}", _settings.Product(), _settings.Version(), _seed,
              _options.dataDir.string());
}

Application::~Application() { Shutdown(); }

void Application::Shutdown() {
    // The interface and the renderer free what they hold in the graphics context while it is
    // still there; the world's objects hold nothing of it.
    _probe.reset();
    if (_world) _world->CloseAllScenes();
    for (auto& callback : _onShutdown) callback();
    // Cleared so the destructor can repeat an explicit Shutdown harmlessly. The systems are then
    // popped one by one because a vector does not promise to destroy its elements from the back.
    _onShutdown.clear();
    while (!_systems.empty()) _systems.pop_back();
    _ui.reset();
    _audio.reset();
    _graphics.reset();
    _world.reset();
    // Only this application's own catalogue is withdrawn; one installed since by another
    // application stays in use.
    if (_assets && resources::Available() && &resources::Current() == _assets.get()) resources::Use(nullptr);
    _assets.reset();
}

void Application::OpenAudio(bool audible) {
    if (_audio) return;
    _audio = std::make_unique<AudioSystem>(
        *_world, audible ? AudioSystem::Output::Device : AudioSystem::Output::Silent);
}

void Application::OpenLoopbackAudio() {
    if (_audio) return;
    _audio = std::make_unique<AudioSystem>(*_world, AudioSystem::Output::Loopback);
}

void Application::Frame(double seconds, bool draw) {
    _world->Frame(seconds, draw);
    if (draw && _graphics) _graphics->Present();
    _input.EndFrame();
}

void Application::GoToBackground() {
    if (_world->Paused()) return;
    if (_world->HasFocus()) _world->SetFocus(false);
    _world->SetPaused(true);
}

void Application::ComeToForeground() {
    if (!_world->Paused()) return;
    _world->SetPaused(false);
    // Focus returns even if it was already lost before the pause: unfocused, background,
    // foreground ends focused.
    if (!_world->HasFocus()) _world->SetFocus(true);
}

void Application::SetFocus(bool hasFocus) {
    // A window's focus changes while it is minimised mean nothing to a suspended game.
    if (_world->Paused() || _world->HasFocus() == hasFocus) return;
    _world->SetFocus(hasFocus);
}

void Application::Close() {
    if (_closed) return;
    // Set before the calls below, so a Close made from inside them returns at once.
    _closed = true;
    GoToBackground();
    _world->Quit();
}

}  // namespace engine
