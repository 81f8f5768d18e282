#pragma once

#include "app/DrivenGame.h"
#include "engine/di/Container.h"
#include "engine/di/Context.h"
#include "engine/host/Application.h"
#include "engine/host/Driver.h"
#include "engine/host/Options.h"
#include "engine/scene/Scene.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <functional>
#include <memory>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

namespace scenarios {

/// A data folder of its own, removed afterwards. Survives a `GameSession` so a test can start the
/// game again on the same save.
struct DataFolder {
    std::filesystem::path path = std::filesystem::temp_directory_path() /
                                 ("railhead-scenario-" + std::to_string(std::random_device{}()));
    DataFolder() { std::filesystem::create_directories(path); }
    ~DataFolder() { std::filesystem::remove_all(path); }
    DataFolder(const DataFolder&) = delete;
    DataFolder& operator=(const DataFolder&) = delete;
};

/// The folder that installs every feature the shipped game leaves idle, for `assetDirs`.
inline std::filesystem::path AllFeatures() {
    return std::filesystem::path(RAILHEAD_TEST_DATA) / "all_features";
}

/// The real game, composed as the shipped one, run through the driver on a simulated clock.
/// `configure` may change the options last (the backend file, the account).
class GameSession {
public:
    using Configure = std::function<void(engine::Options&)>;

    /// `frameSeconds` is the length of every frame the driver runs; `hearTheMix` opens the loopback
    /// sound device, so a test can listen to what the mixer plays.
    explicit GameSession(const std::filesystem::path& dataFolder, std::uint64_t seed = 1,
                         std::int64_t epochUnixSeconds = 1'800'000'000,
                         std::vector<std::filesystem::path> assetDirs = {}, double frameSeconds = 1.0 / 60.0,
                         bool hearTheMix = false, const Configure& configure = nullptr)
        : _game(OptionsFor(dataFolder, seed, epochUnixSeconds, std::move(assetDirs), frameSeconds, configure),
                epochUnixSeconds * 1000, hearTheMix) {}

    /// One driver command; the answer as JSON.
    nlohmann::json Do(const std::string& command) {
        return nlohmann::json::parse(_game.Driver().Execute(command));
    }
    /// Fails the test when the command fails.
    nlohmann::json Must(const std::string& command) {
        auto answer = Do(command);
        EXPECT_TRUE(answer.value("ok", false)) << command << ": " << answer.dump();
        return answer;
    }
    engine::Application& Application() { return _game.Application(); }

    /// A service of a loaded scene's context, as the game's own code sees it; fails the test when
    /// the scene or its context is missing.
    template <typename T>
    T& Service(std::string_view sceneName) {
        engine::Scene* scene = Application().World().FindScene(sceneName);
        if (scene)
            for (auto* root : scene->Roots())
                if (auto* context = root->GetComponent<engine::SceneContext>())
                    return context->Container().Resolve<T>();
        ADD_FAILURE() << "no context in scene " << sceneName;
        throw std::runtime_error("no context");
    }

private:
    static engine::Options OptionsFor(const std::filesystem::path& dataFolder, std::uint64_t seed,
                                      std::int64_t epochUnixSeconds,
                                      std::vector<std::filesystem::path> assetDirs, double frameSeconds,
                                      const Configure& configure) {
        engine::Options options;
        options.dataDir = dataFolder;
        options.assetDirs = std::move(assetDirs);
        options.seed = seed;
        options.epochUnixSeconds = epochUnixSeconds;
        options.frameSeconds = frameSeconds;
        if (configure) configure(options);
        return options;
    }

    game::DrivenGame _game;
};

}  // namespace scenarios
