/*
 * Switches scenes through one process-wide `State`, made on first access and dropped by `Reset`. A
 * change records the name of the active scene, announces the start, loads the next scene
 * additively and unloads the old one; `ChangeSceneTask` spreads this over frames and raises the
 * async streams around it, while `ChangeScene` issues the calls at once. The finish stream is fed
 * by the world's own load notification, not by these methods. `Use` must come before anything that
 * needs the world.
 */
#include "core/SceneManagement/GameSceneHelper.h"

#include "engine/base/Log.h"
#include "engine/scene/World.h"
#include "engine/tasks/Time.h"

#include <memory>
#include <stdexcept>

namespace core {
namespace {

struct State {
    engine::World* world = nullptr;
    engine::Time* time = nullptr;
    std::optional<std::string> previousSceneName;
    std::unique_ptr<engine::Subject<SceneChangeEvent>> start;
    std::unique_ptr<engine::Subject<SceneChangeEvent>> finish;
    engine::Subject<> asyncStart;
    engine::Subject<> asyncFinish;
    engine::Disposable finishHook;
    // Declared last and so destroyed first, while the streams above still exist.
    engine::Lifetime changes;  // owns the running changes
};

std::unique_ptr<State>& Current() {
    static std::unique_ptr<State> state;
    return state;
}

// Creates the state when there is none, so the first access after `Reset` starts again with no
// world, no previous name and new streams.
State& Get() {
    auto& state = Current();
    if (!state) state = std::make_unique<State>();
    return *state;
}

engine::World& WorldOrThrow() {
    if (!Get().world)
        throw std::logic_error("GameSceneHelper is used before the application handed it a world");
    return *Get().world;
}

}  // namespace

void GameSceneHelper::Use(engine::World& world, engine::Time& time) {
    Get().world = &world;
    Get().time = &time;
}

void GameSceneHelper::Reset() { Current().reset(); }

engine::Scene* GameSceneHelper::GetActiveScene() { return WorldOrThrow().ActiveScene(); }

void GameSceneHelper::SetPreviousSceneName() {
    engine::Scene* active = GetActiveScene();
    Get().previousSceneName = active ? std::optional<std::string>(active->Name()) : std::nullopt;
}

const std::optional<std::string>& GameSceneHelper::PreviousSceneName() { return Get().previousSceneName; }

engine::Subject<SceneChangeEvent>& GameSceneHelper::GetOnSceneChangeStart() {
    auto& state = Get();
    if (!state.start) state.start = std::make_unique<engine::Subject<SceneChangeEvent>>();
    return *state.start;
}

// The first call creates the stream and hooks it to the world, so a world must be set by then;
// later calls return the same stream without a second hook.
engine::Subject<SceneChangeEvent>& GameSceneHelper::GetOnSceneChangeFinish() {
    auto& state = Get();
    if (!state.finish) {
        state.finish = std::make_unique<engine::Subject<SceneChangeEvent>>();
        state.finishHook = WorldOrThrow().OnSceneLoaded([](engine::Scene& scene) {
            engine::log::Info("{} Finish Load Scene: {}", LogType::SceneManagement, scene.Name());
            if (auto& finish = Get().finish) finish->Publish(SceneChangeEvent{scene.Name()});
        });
    }
    return *state.finish;
}

engine::Subject<>& GameSceneHelper::OnSceneChangedAsyncStart() { return Get().asyncStart; }
engine::Subject<>& GameSceneHelper::OnSceneChangedAsyncFinish() { return Get().asyncFinish; }

void GameSceneHelper::ChangeSceneAsync(std::string sceneName, float minLoadTime, bool keepPreviousScene) {
    (void)ChangeSceneTask(std::move(sceneName), minLoadTime, keepPreviousScene)
        .Start(Get().changes, "GameSceneHelper");
}

// The name is taken by value because the coroutine uses it after its first suspension, when a
// caller's string may be gone.
engine::Task<> GameSceneHelper::ChangeSceneTask(std::string sceneName, float minLoadTime,
                                                bool keepPreviousScene) {
    engine::World& world = WorldOrThrow();
    // `Use` sets world and time together, so the world check above covers this pointer too.
    engine::Time& time = *Get().time;
    SetPreviousSceneName();
    engine::log::Info("{} Start Load Scene: {}", LogType::SceneManagement, sceneName);
    GetOnSceneChangeStart().Publish(SceneChangeEvent{sceneName});

    engine::Scene* leaving = world.ActiveScene();
    const double startTime = world.Clock().Time();
    Get().asyncStart.Publish();

    // Shared with the unload callback, so the flag stays valid even if the callback runs after
    // this coroutine has gone. It starts true when there is nothing to unload, or the final wait
    // would never end.
    auto unloaded = std::make_shared<bool>(keepPreviousScene || !leaving);
    if (!keepPreviousScene && leaving) world.UnloadScene(*leaving, [unloaded] { *unloaded = true; });
    auto load = world.LoadScene(sceneName, engine::LoadMode::Additive);
    // Held back until the minimum time is over: with a start at 10 and a `minLoadTime` of 2,
    // activation is not allowed before 12, however fast the load is.
    load->allowActivation = false;

    // Game time: a paused game holds the change here until time runs again.
    while (world.Clock().Time() < startTime + minLoadTime) co_await time.NextFrame();
    while (!load->IsDone()) {
        if (load->Progress() >= 0.9f) load->allowActivation = true;
        co_await time.NextFrame();
    }
    while (!load->IsDone() || !*unloaded) co_await time.NextFrame();

    // When no scene of that name is found the active scene is left alone, and the finish is still
    // published.
    if (engine::Scene* arrived = world.FindScene(sceneName)) world.SetActiveScene(*arrived);
    Get().asyncFinish.Publish();
}

// The async streams stay silent here, and the new scene is not made active by this method.
void GameSceneHelper::ChangeScene(std::string sceneName) {
    engine::World& world = WorldOrThrow();
    SetPreviousSceneName();
    engine::log::Info("{} Start Load Scene: {}", LogType::SceneManagement, sceneName);
    GetOnSceneChangeStart().Publish(SceneChangeEvent{sceneName});
    engine::Scene* leaving = world.ActiveScene();
    world.LoadScene(sceneName, engine::LoadMode::Additive);
    if (leaving) world.UnloadScene(*leaving);
}

// Neither records the previous scene name nor publishes a change start.
void GameSceneHelper::ReloadGame(std::string entrySceneName) {
    WorldOrThrow().LoadScene(std::move(entrySceneName), engine::LoadMode::Single);
}

}  // namespace core
