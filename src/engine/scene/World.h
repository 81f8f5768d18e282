#pragma once

// The world: open scenes, the clock, the generator and the frame loop that runs them.

#include "engine/base/Clock.h"
#include "engine/base/Lifetime.h"
#include "engine/base/Random.h"
#include "engine/scene/Scene.h"
#include "engine/scene/UpdateLists.h"

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

namespace engine {

class FoundComponents;

/// The steps of a frame, in order. Engine systems hook into them with `World::On`.
enum class Phase {
    Input,       // input and platform callbacks
    Start,       // first-frame starts (components run theirs just after this phase)
    FixedStep,   // once per physics step of 0.02 s game time: physics, agents
    Tick,        // container ticks
    Update,      // after component updates
    Async,       // tasks, streams, tweens
    LateTick,    // container late ticks
    LateUpdate,  // after component late updates
    Layout,      // interface layout
    Draw,        // drawing: reads only, and is skipped when nothing is drawn
    EndOfFrame,  // just before destroyed objects are freed
    Count
};

/// How a scene load treats the scenes already open.
enum class LoadMode { Single, Additive };

/// A scene load in progress. It finishes at the start of a later frame; with `allowActivation`
/// false it waits, ready, until that is set.
class SceneLoad {
public:
    const std::string& SceneName() const { return _sceneName; }
    bool IsDone() const { return _done; }
    /// 0.9 while waiting for activation, 1 when done.
    float Progress() const { return _done ? 1.0f : 0.9f; }
    bool allowActivation = true;
    /// Called once when the scene is open and started, or at once if it already is.
    void OnDone(std::function<void()> callback);
    Scene* Result() const { return _scene; }

private:
    friend class World;
    std::string _sceneName;
    LoadMode _mode = LoadMode::Single;
    bool _done = false;
    Scene* _scene = nullptr;
    std::vector<std::function<void()>> _onDone;
};

/// Builds the contents of a scene by name (the asset layer installs one).
using SceneBuilder = std::function<void(Scene& scene)>;

/// Application events from the host: focus, going to the background, quitting.
struct AppEvents {
    std::function<void(bool hasFocus)> focus;
    std::function<void(bool paused)> pause;
    std::function<void()> quit;
};

/// Everything that runs: the clock, the generator, the open scenes and the frame loop.
/// One per application; tests make as many as they like.
class World {
public:
    World(std::shared_ptr<IWallClock> wallClock, std::uint64_t seed);
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    engine::Clock& Clock() { return _clock; }
    engine::Random& Random() { return _random; }

    /// Runs one frame that lasted `unscaledSeconds`.
    void Frame(double unscaledSeconds, bool draw = true);

    /// Lays out and draws the current state without running a frame: nothing moves or changes
    /// (a screenshot between frames).
    void Draw();

    /// Hooks `run` into a phase; lower `order` runs first, equal orders in hook order. A hook may
    /// add or remove hooks, itself included, while it runs.
    [[nodiscard]] Disposable On(Phase phase, int order, std::function<void()> run);
    void On(Phase phase, int order, std::function<void()> run, Lifetime& lifetime) {
        lifetime.Add(On(phase, order, std::move(run)));
    }

    /// Engine systems that components reach through their world (the renderer, the interface, the
    /// physics, the sound). Whoever provides one withdraws it before it goes.
    template <typename T>
    void Provide(T& system) {
        _systems[std::type_index(typeid(T))] = &system;
    }
    template <typename T>
    void Withdraw(T& system) {
        auto found = _systems.find(std::type_index(typeid(T)));
        if (found != _systems.end() && found->second == &system) _systems.erase(found);
    }
    /// The system of type T, or null when none is provided.
    template <typename T>
    T* System() const {
        auto found = _systems.find(std::type_index(typeid(T)));
        return found == _systems.end() ? nullptr : static_cast<T*>(found->second);
    }

    // Scenes
    void SetSceneBuilder(SceneBuilder builder) { _builder = std::move(builder); }
    std::shared_ptr<SceneLoad> LoadScene(std::string name, LoadMode mode);
    /// Unloads at the start of the next frame; `onDone` then runs.
    void UnloadScene(Scene& scene, std::function<void()> onDone = nullptr);
    /// Makes an empty scene at once (tests, and the host's first scene).
    Scene& CreateScene(std::string name);
    Scene* ActiveScene() const { return _active; }
    void SetActiveScene(Scene& scene) { _active = &scene; }
    Scene* FindScene(std::string_view name) const;
    std::vector<Scene*> Scenes() const;
    /// Closes every scene, the persistent one too, at once, and frees their objects: the first step
    /// of shutting the application down, while the systems they use still exist.
    void CloseAllScenes();
    /// Holds objects that outlive every scene change.
    Scene& PersistentScene();
    void KeepAcrossScenes(GameObject& root);
    /// Called once a new scene's objects are built and before any of them wakes: where a scene's
    /// context installs and injects.
    [[nodiscard]] Disposable OnSceneBuilt(std::function<void(Scene&)> callback);
    /// Called after a scene has opened, and before one is unloaded.
    [[nodiscard]] Disposable OnSceneLoaded(std::function<void(Scene&)> callback);
    [[nodiscard]] Disposable OnSceneUnloading(std::function<void(Scene&)> callback);

    /// Every live component of type T in every scene, in hierarchy order.
    template <typename T>
    std::vector<T*> FindAll(bool includeInactive = false) const {
        std::vector<T*> found;
        for (auto* scene : Scenes())
            for (auto* component : scene->FindAll<T>(includeInactive)) found.push_back(component);
        return found;
    }

    /// While a hold lives, objects that become active are not woken: a tree is built whole, then
    /// injected, then woken in hierarchy order when the last hold ends.
    class WakeHold {
    public:
        explicit WakeHold(World& world) : _world(&world) { ++world._wakeHolds; }
        WakeHold(WakeHold&& other) noexcept : _world(std::exchange(other._world, nullptr)) {}
        WakeHold& operator=(WakeHold&&) = delete;
        ~WakeHold() { Release(); }
        void Release();

    private:
        World* _world;
    };
    [[nodiscard]] WakeHold HoldWake() { return WakeHold(*this); }
    bool WakeHeld() const { return _wakeHolds > 0; }

    // Application state, raised by the host
    void SetFocus(bool hasFocus);
    void SetPaused(bool paused);
    void Quit();
    bool HasFocus() const { return _hasFocus; }
    bool Paused() const { return _paused; }
    bool QuitRequested() const { return _quitRequested; }
    /// Asks the host to end the application after this frame.
    void RequestQuit() { _quitRequested = true; }
    [[nodiscard]] Disposable OnAppEvents(AppEvents events);

    /// Runs `call` and logs an exception that escapes it with `who` as the culprit.
    template <typename Call>
    void Guard(std::string_view who, Call&& call) noexcept {
        try {
            call();
        } catch (const std::exception& error) {
            ReportException(who, error.what());
        } catch (...) {
            ReportException(who, "unknown exception");
        }
    }
    static void ReportException(std::string_view who, std::string_view what);

private:
    friend class GameObject;
    friend class Component;
    friend class Scene;

    struct Hook {
        int order;
        std::uint64_t sequence;
        std::function<void()> run;
        bool removed = false;
    };

    void RunPhase(Phase phase);
    void DeferWake(GameObject& object);
    void ResumeWakes();
    void ProcessSceneRequests();
    void OpenScene(SceneLoad& load);
    void CloseScene(Scene& scene);
    void FreeDead();
    bool HasAppListener(std::uint64_t id) const;

    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
    std::unordered_map<std::type_index, void*> _systems;
    std::unique_ptr<FoundComponents> _found;  // the kept searches, provided as a system
    engine::Clock _clock;
    engine::Random _random;
    std::array<std::vector<std::shared_ptr<Hook>>, static_cast<std::size_t>(Phase::Count)> _hooks;
    std::uint64_t _hookSequence = 0;
    UpdateLists _updateLists;
    std::vector<std::unique_ptr<Scene>> _scenes;
    std::unique_ptr<Scene> _persistent;
    Scene* _active = nullptr;
    SceneBuilder _builder;
    std::vector<std::shared_ptr<SceneLoad>> _loads;
    struct Unload {
        Scene* scene;
        std::function<void()> onDone;
    };
    std::vector<Unload> _unloads;
    using SceneListeners = std::vector<std::pair<std::uint64_t, std::function<void(Scene&)>>>;
    Disposable AddListener(SceneListeners& listeners, std::function<void(Scene&)> callback);
    void Notify(SceneListeners& listeners, Scene& scene);
    SceneListeners _builtListeners, _loadedListeners, _unloadingListeners;
    int _wakeHolds = 0;
    std::vector<Handle<GameObject>> _deferredWakes;
    std::vector<std::unique_ptr<Scene>> _closedScenes;
    std::vector<std::pair<std::uint64_t, AppEvents>> _appListeners;
    std::uint64_t _listenerSequence = 0;
    bool _hasFocus = true;
    bool _paused = false;
    bool _quitRequested = false;
    bool _dirtyComponents = false;
};

}  // namespace engine
