#pragma once

// Loading and switching the game's scenes behind the loading screen.

#include "engine/rx/Subject.h"
#include "engine/tasks/Task.h"

#include <optional>
#include <string>
#include <string_view>

namespace engine {
class World;
class Time;
class Scene;
}  // namespace engine

namespace core {

/// The scene names of the game.
namespace SceneNames {
inline constexpr std::string_view Entry = "Entry";
inline constexpr std::string_view Menu = "Menu";
inline constexpr std::string_view Game = "Game";
}  // namespace SceneNames

namespace LogType {
inline constexpr std::string_view SceneManagement = "[SceneManagement]";
}

struct SceneChangeEvent {
    std::string SceneName;
};

/// How the game changes scenes: the next scene loads additively behind a minimum load time, the one
/// that was active is unloaded unless the caller keeps it, and the new one becomes active. Other
/// features follow the change through its streams.
///
/// A static facade: the application hands it its world at start (`Use`) and takes it back at the end
/// (`Reset`), which also ends every subscription, so one process can start the game many times.
class GameSceneHelper {
public:
    static void Use(engine::World& world, engine::Time& time);
    static void Reset();

    static engine::Scene* GetActiveScene();
    static void SetPreviousSceneName();
    static const std::optional<std::string>& PreviousSceneName();

    static engine::Subject<SceneChangeEvent>& GetOnSceneChangeStart();
    /// Raised with the scene's name each time any scene finishes loading.
    static engine::Subject<SceneChangeEvent>& GetOnSceneChangeFinish();
    static engine::Subject<>& OnSceneChangedAsyncStart();
    static engine::Subject<>& OnSceneChangedAsyncFinish();

    /// Changes scene on the frame loop; callers do not await it.
    static void ChangeSceneAsync(std::string sceneName, float minLoadTime, bool keepPreviousScene);
    /// The change itself, for tests and for callers that want to follow it.
    static engine::Task<> ChangeSceneTask(std::string sceneName, float minLoadTime, bool keepPreviousScene);
    /// Loads the scene additively at once and starts unloading the active one.
    static void ChangeScene(std::string sceneName);
    /// Loads the scene alone: every other open scene goes.
    static void ReloadGame(std::string entrySceneName);
};

/// Which game mode the open scene plays, for analytics.
class IGameModeTrackerService {
public:
    virtual ~IGameModeTrackerService() = default;
    virtual std::string GetCurrentGameMode() const = 0;
};

}  // namespace core
