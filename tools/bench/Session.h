#pragma once

// The real game as the driver runs it, on a simulated clock and in a data folder of its own, for
// the bench's measurements: the same composition as the shipped game, nothing scripted.

#include "app/Startup.h"
#include "core/DiExtensions/DynamicDiContainerResolver.h"
#include "engine/di/Container.h"
#include "engine/di/Context.h"
#include "engine/host/Application.h"
#include "engine/host/Driver.h"
#include "engine/host/Graphics.h"
#include "engine/host/Preferences.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace bench {

/// A data folder of its own, removed afterwards.
struct DataFolder {
    std::filesystem::path path =
        std::filesystem::temp_directory_path() / ("railhead-bench-" + std::to_string(std::random_device{}()));
    DataFolder() { std::filesystem::create_directories(path); }
    ~DataFolder() { std::filesystem::remove_all(path); }
    DataFolder(const DataFolder&) = delete;
    DataFolder& operator=(const DataFolder&) = delete;
};

class Session {
public:
    /// A player who has answered the analytics question already, so the menu comes up at once.
    explicit Session(const std::filesystem::path& dataFolder, std::uint64_t seed,
                     glm::ivec2 size = {540, 960}, std::vector<std::filesystem::path> assetFolders = {}) {
        engine::Preferences(dataFolder).SetInt("AnalyticsConsent", 1);
        engine::Options options;
        options.dataDir = dataFolder;
        options.assetDirs = std::move(assetFolders);
        if (!options.assetDirs.empty()) options.assetDirs.push_back(engine::BuiltInAssetsDir());
        options.seed = seed;
        options.size = size;
        options.sizeGiven = true;
        options.epochUnixSeconds = EpochUnixSeconds;
        _wallClock = std::make_shared<engine::SimulatedWallClock>(EpochUnixSeconds * 1000);
        _application = std::make_unique<engine::Application>(std::move(options), _wallClock);
        _application->OpenAudio(/*audible=*/false);
        game::StartGame(*_application);
        _driver = std::make_unique<engine::Driver>(*_application, *_wallClock);
        game::AddDriverCommands(*_driver);
        _driver->SetGraphicsFactory([app = _application.get()] {
            return engine::CreateGraphics(*app, {app->Settings().Product(), app->Options().size},
                                          /*visible=*/false);
        });
    }
    ~Session() {
        _driver.reset();
        if (_application) _application->Close();
        _application.reset();
    }
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    nlohmann::json Do(const std::string& command) { return nlohmann::json::parse(_driver->Execute(command)); }
    engine::Driver& Driver() { return *_driver; }
    engine::Application& Application() { return *_application; }

    bool PopupOpen(std::string_view name) const {
        for (const auto& open : _application->OpenPopups())
            if (open == name) return true;
        return false;
    }
    /// Runs frames until `done` holds or `seconds` have passed; whether it held.
    template <typename Predicate>
    bool RunUntil(Predicate done, double seconds) {
        for (double waited = 0; waited < seconds; waited += _driver->FrameSeconds()) {
            if (done()) return true;
            _driver->Step();
        }
        return done();
    }

    /// Leaves the menu for a run: waits for the menu, taps Play and waits for the run's build
    /// buttons; whether the run started.
    bool StartRun() {
        if (!RunUntil([&] { return PopupOpen("MainMenu"); }, 20)) return false;
        if (!RunUntil([&] { return Do("tap MainMenuPopupView._playButton").value("ok", false); }, 3))
            return false;
        return RunUntil([&] { return !_driver->Resolve("RailRoadBuildButtonsView").objects.empty(); }, 10);
    }

    /// A service of the innermost live context (the scene on show, then the entry, then the
    /// project), or null.
    template <typename T>
    T* Service() {
        auto* project = engine::ProjectContext::Find(_application->World());
        if (!project || !project->Built()) return nullptr;
        auto* stack = project->Container().TryResolve<core::DynamicDiContainerResolver>();
        if (!stack || stack->Depth() == 0) return nullptr;
        return stack->GetContainer().TryResolve<T>();
    }

private:
    static constexpr std::int64_t EpochUnixSeconds = 1'800'000'000;

    std::shared_ptr<engine::SimulatedWallClock> _wallClock;
    std::unique_ptr<engine::Application> _application;
    std::unique_ptr<engine::Driver> _driver;
};

}  // namespace bench
