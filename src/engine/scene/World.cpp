/*
 * Each frame closes and opens the requested scenes, runs the phases with the component lists
 * called between them, and frees last what died on the way. Closing a scene destroys its objects
 * but only parks the scene itself; its memory goes in `FreeDead`, once the update lists have
 * dropped their pointers. Hooks and listeners are called from copies through `Guard`, so they may
 * add or remove others, and one that throws does not stop the rest. Component searches are
 * answered from remembered instances, sorted by their place in the world.
 */
#include "engine/scene/World.h"

#include "engine/base/Log.h"
#include "engine/scene/FoundComponents.h"

#include <algorithm>
#include <atomic>

namespace engine {

void SceneLoad::OnDone(std::function<void()> callback) {
    // `OpenScene` sets `_done` before it takes the waiting callbacks, so one added from inside
    // another lands here and runs at once instead of being left in a list nobody reads again.
    if (_done) {
        callback();
        return;
    }
    _onDone.push_back(std::move(callback));
}

World::World(std::shared_ptr<IWallClock> wallClock, std::uint64_t seed)
    : _found(std::make_unique<FoundComponents>()), _clock(std::move(wallClock)), _random(seed) {
    Provide(*_found);
}

namespace {

// Where a component stands in the order a search of the world meets it: its scene among the open
// ones, then its object's place among its siblings from the root down, then its place on the
// object. False when a search would not meet it at all.
bool SearchOrder(const Component& component, const std::vector<Scene*>& scenes, bool includeInactive,
                 std::vector<std::size_t>& order) {
    const GameObject& object = component.Owner();
    if (includeInactive ? !object.Alive() : !object.ActiveInHierarchy()) return false;
    const auto scene = std::find(scenes.begin(), scenes.end(), &object.Scene());
    if (scene == scenes.end()) return false;
    const auto components = object.Components();
    // Collected from the component outwards, then reversed so that the scene is compared first.
    // Component 1 of an object at sibling index 2, under a root at index 0 in scene 3, gives 1, 2,
    // 0, 3 and ends as {3, 0, 2, 1}.
    order.clear();
    order.push_back(static_cast<std::size_t>(std::find(components.begin(), components.end(), &component) -
                                             components.begin()));
    for (const GameObject* at = &object; at; at = at->Parent()) {
        if (!at->Alive()) return false;
        const int index = at->SiblingIndex();
        if (index < 0) return false;
        order.push_back(static_cast<std::size_t>(index));
    }
    order.push_back(static_cast<std::size_t>(scene - scenes.begin()));
    std::reverse(order.begin(), order.end());
    return true;
}

}  // namespace

void FoundComponents::Added(Component& component) {
    // `cast` yields the pointer under the kind's own type, or null when the component is not of
    // that kind. One component can so be remembered by several kinds.
    for (Kind& kind : _kinds) {
        if (!kind.cast) continue;
        if (void* typed = kind.cast(component))
            kind.instances.push_back({Handle<Component>(component), typed});
        // A kind no one asks for again must not keep every instance that ever lived.
        if (kind.instances.size() > 2 * kind.pruned + 64) {
            // The limit grows with what survived the last pruning, which keeps the cost per added
            // component small. From `pruned` 0 the 65th instance triggers it; if 40 are alive
            // then, the next pruning comes at 145.
            std::erase_if(kind.instances, [](const Instance& instance) { return !instance.handle.Alive(); });
            kind.pruned = kind.instances.size();
        }
    }
}

void FoundComponents::Refresh(const World& world, Kind& kind, Kept& kept, bool includeInactive) {
    // Dead instances go first, because the loop below dereferences each handle without testing it.
    std::erase_if(kind.instances, [](const Instance& instance) { return !instance.handle.Alive(); });
    kind.pruned = kind.instances.size();
    // One list serves all the keys: scene positions can only be compared when they come from the
    // same list.
    const auto scenes = world.Scenes();
    std::vector<std::pair<std::vector<std::size_t>, void*>> met;
    std::vector<std::size_t> order;
    for (const Instance& instance : kind.instances)
        if (SearchOrder(*instance.handle.Get(), scenes, includeInactive, order))
            met.emplace_back(order, instance.typed);
    std::sort(met.begin(), met.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    kept.found.clear();
    for (const auto& [_, typed] : met) kept.found.push_back(typed);
}

std::size_t FoundComponents::NewSlot() {
    // One counter for the whole process, shared by all worlds; being atomic, it gives no two
    // callers the same number, on different threads either.
    static std::atomic<std::size_t> next{0};
    return next++;
}

bool World::HasAppListener(std::uint64_t id) const {
    return std::any_of(_appListeners.begin(), _appListeners.end(),
                       [id](auto& entry) { return entry.first == id; });
}

void World::CloseAllScenes() {
    // Requests still queued are dropped without their callbacks. The unloads also hold plain scene
    // pointers, which would dangle after the closing below.
    _loads.clear();
    _unloads.clear();
    while (!_scenes.empty()) CloseScene(*_scenes.back());
    // The persistent scene is not in `_scenes`, so `CloseScene` destroys its objects without
    // parking it. It has to outlive `FreeDead`, which compacts the lists and frees those objects,
    // and is reset only then.
    if (_persistent) CloseScene(*_persistent);
    _dirtyComponents = true;
    FreeDead();
    _persistent.reset();
}

World::~World() {
    *_alive = false;
    // `_alive` is already false here, so a listener's Disposable that goes off while the scenes
    // close leaves the lists alone. `_found` is withdrawn last, since objects being destroyed may
    // still reach it as a system.
    CloseAllScenes();
    _scenes.clear();
    _closedScenes.clear();
    _persistent.reset();
    for (auto& hooks : _hooks) hooks.clear();
    Withdraw(*_found);
}

void World::ReportException(std::string_view who, std::string_view what) { log::Error("[{}] {}", who, what); }

Disposable World::On(Phase phase, int order, std::function<void()> run) {
    auto hook = std::make_shared<Hook>(Hook{order, _hookSequence++, std::move(run)});
    auto& hooks = _hooks[static_cast<std::size_t>(phase)];
    // Keeps the hooks sorted by order, then by sequence. With orders 0, 5, 5 present, a new 3 goes
    // after the 0 and a new 5 after both others.
    auto at = std::upper_bound(hooks.begin(), hooks.end(), hook, [](auto& a, auto& b) {
        return a->order < b->order || (a->order == b->order && a->sequence < b->sequence);
    });
    hooks.insert(at, hook);
    std::weak_ptr<Hook> weak = hook;
    // Only marks the hook; `RunPhase` erases it after the phase next runs. Erasing here would need
    // the world, while the weak pointer lets the Disposable outlive it.
    return Disposable([weak] {
        if (auto locked = weak.lock()) locked->removed = true;
    });
}

void World::RunPhase(Phase phase) {
    // The reference stays valid while hooks are added, because `_hooks` is a fixed array and only
    // the vector inside it grows. A hook added during the run is not in the copy and first runs
    // the next time.
    auto& hooks = _hooks[static_cast<std::size_t>(phase)];
    // A copy, so hooks can come and go while the phase runs; removed ones are skipped.
    const auto running = hooks;
    for (auto& hook : running)
        if (!hook->removed) Guard("frame", [&] { hook->run(); });
    std::erase_if(hooks, [](auto& hook) { return hook->removed; });
}

void World::Frame(double unscaledSeconds, bool draw) {
    _clock.BeginFrame(unscaledSeconds);
    ProcessSceneRequests();
    RunPhase(Phase::Input);
    RunPhase(Phase::Start);
    _updateLists.RunStarts();
    // The count is taken once and may be zero or several. With 3, components and the physics phase
    // take turns three times, so each step sees the result of the one before.
    for (int steps = _clock.TakeFixedSteps(); steps > 0; --steps) {
        _updateLists.Run(FrameCall::FixedUpdate);
        RunPhase(Phase::FixedStep);
    }
    RunPhase(Phase::Tick);
    _updateLists.Run(FrameCall::Update);
    RunPhase(Phase::Update);
    RunPhase(Phase::Async);
    RunPhase(Phase::LateTick);
    _updateLists.Run(FrameCall::LateUpdate);
    RunPhase(Phase::LateUpdate);
    RunPhase(Phase::Layout);
    if (draw) RunPhase(Phase::Draw);
    RunPhase(Phase::EndOfFrame);
    FreeDead();
}

void World::Draw() {
    RunPhase(Phase::Layout);
    RunPhase(Phase::Draw);
}

void World::FreeDead() {
    // Lists first, while every pointer in them is still valid; then the memory.
    if (_dirtyComponents || _updateLists.Stale()) _updateLists.Compact();
    if (_dirtyComponents) {
        // Handles are tested before the scenes free their dead, and wakes still held for living
        // objects stay queued.
        std::erase_if(_deferredWakes, [](auto& handle) { return !handle.Alive(); });
        _dirtyComponents = false;
        for (auto& scene : _scenes) scene->FreeDead();
        if (_persistent) _persistent->FreeDead();
    }
    // Done even when nothing is marked dirty; `CloseScene` compacted the lists when it parked
    // these scenes.
    _closedScenes.clear();
}

std::shared_ptr<SceneLoad> World::LoadScene(std::string name, LoadMode mode) {
    auto load = std::make_shared<SceneLoad>();
    load->_sceneName = std::move(name);
    load->_mode = mode;
    _loads.push_back(load);
    return load;
}

void World::UnloadScene(Scene& scene, std::function<void()> onDone) {
    _unloads.push_back({&scene, std::move(onDone)});
}

void World::ProcessSceneRequests() {
    // Taken out first, so an unload requested by an `onDone` waits for the next frame.
    auto unloads = std::move(_unloads);
    _unloads.clear();
    for (auto& unload : unloads) {
        // The pointer is only compared, not followed, until it is found among the open scenes. A
        // scene requested twice is closed once, yet both callbacks run.
        auto found =
            std::find_if(_scenes.begin(), _scenes.end(), [&](auto& s) { return s.get() == unload.scene; });
        if (found != _scenes.end()) CloseScene(**found);
        if (unload.onDone) Guard("scene unload", unload.onDone);
    }
    // Loads in request order; one that may not activate yet holds back those after it.
    while (!_loads.empty() && _loads.front()->allowActivation) {
        // Out of the queue before it opens, since the callbacks may request more loads and so move
        // the vector's contents. Such a load is opened in this same pass if its turn comes and it
        // may activate.
        auto load = _loads.front();
        _loads.erase(_loads.begin());
        OpenScene(*load);
    }
}

Scene& World::CreateScene(std::string name) {
    HierarchyChanged(*this);
    _scenes.push_back(std::make_unique<Scene>(*this, std::move(name)));
    Scene& scene = *_scenes.back();
    if (!_active) _active = &scene;
    return scene;
}

void World::OpenScene(SceneLoad& load) {
    if (load._mode == LoadMode::Single) {
        // `Scenes` returns its own vector, so closing scenes, which changes `_scenes`, does not
        // disturb this loop.
        for (Scene* scene : Scenes())
            if (scene != _persistent.get()) CloseScene(*scene);
        // `CloseScene` may have made another scene active meanwhile; with null here, `CreateScene`
        // makes the new one active before the builder runs.
        _active = nullptr;
    }
    Scene& scene = CreateScene(load._sceneName);
    {
        // The hold spans the builder and the built listeners. Objects wake at the end of this
        // block, unless another hold is open, and so before the loaded listeners and the load's
        // callbacks.
        WakeHold hold(*this);
        if (_builder) {
            try {
                // When this throws a standard exception, the scene keeps what was built so far and
                // the load still completes.
                _builder(scene);
            } catch (const std::exception& error) {
                log::Error("[SceneManagement] scene \"{}\" could not be built: {}", scene.Name(),
                           error.what());
            }
        }
        Notify(_builtListeners, scene);
    }
    // Set again for a single load because waking objects may have chosen another scene. An
    // additive load leaves an existing active scene as it is.
    if (load._mode == LoadMode::Single || !_active) _active = &scene;
    load._done = true;
    load._scene = &scene;
    Notify(_loadedListeners, scene);
    auto callbacks = std::move(load._onDone);
    for (auto& callback : callbacks) Guard("scene load", callback);
}

void World::CloseScene(Scene& scene) {
    HierarchyChanged(*this);
    if (scene.Loaded()) {
        // Listeners are told while the scene's objects still exist, so they can read them and let
        // go of them.
        Notify(_unloadingListeners, scene);
        scene.DestroyAll();
    }
    _dirtyComponents = true;
    if (_active == &scene) _active = nullptr;
    // Looked up only after the callbacks above, which may have added scenes and invalidated an
    // earlier iterator.
    auto found = std::find_if(_scenes.begin(), _scenes.end(), [&](auto& s) { return s.get() == &scene; });
    if (found != _scenes.end()) {
        // Freed with the frame's other dead objects; compacting first keeps the lists valid.
        _closedScenes.push_back(std::move(*found));
        _scenes.erase(found);
        _updateLists.Compact();
    }
    HierarchyChanged(*this);  // again: the scene's objects' callbacks may have searched meanwhile
    // The oldest scene still loaded takes over. The persistent scene is no candidate, so the
    // active scene can be null.
    if (!_active)
        for (auto& other : _scenes)
            if (other->Loaded()) {
                _active = other.get();
                break;
            }
}

Scene* World::FindScene(std::string_view name) const {
    // Of several scenes with the same name, the one opened first is returned.
    for (auto& scene : _scenes)
        if (scene->Loaded() && scene->Name() == name) return scene.get();
    if (_persistent && _persistent->Name() == name) return _persistent.get();
    return nullptr;
}

std::vector<Scene*> World::Scenes() const {
    std::vector<Scene*> open;
    for (auto& scene : _scenes)
        if (scene->Loaded()) open.push_back(scene.get());
    // The persistent scene comes last, which also puts its components last in a search.
    if (_persistent) open.push_back(_persistent.get());
    return open;
}

Scene& World::PersistentScene() {
    if (!_persistent) _persistent = std::make_unique<Scene>(*this, "DontDestroyOnLoad");
    return *_persistent;
}

void World::KeepAcrossScenes(GameObject& root) {
    // Detached from its parent first, so that it leaves its scene as a root, with its ownership
    // handed from `Release` to `Adopt`.
    if (root.Parent()) root.SetParent(nullptr);
    Scene& persistent = PersistentScene();
    if (&root.Scene() == &persistent) return;
    persistent.Adopt(root.Scene().Release(root));
}

Disposable World::AddListener(SceneListeners& listeners, std::function<void(Scene&)> callback) {
    const auto id = _listenerSequence++;
    listeners.emplace_back(id, std::move(callback));
    // The lambda refers to a list inside the world, so it must see that the world is alive before
    // touching it.
    return Disposable([&listeners, id, alive = std::weak_ptr<bool>(_alive)] {
        if (IsAlive(alive)) std::erase_if(listeners, [id](auto& entry) { return entry.first == id; });
    });
}

void World::Notify(SceneListeners& listeners, Scene& scene) {
    const auto copy = listeners;
    for (const auto& entry : copy) {
        // Checked before each call: a listener removed by an earlier one is skipped, and one added
        // meanwhile waits for the next notification.
        const bool present =
            std::any_of(listeners.begin(), listeners.end(), [&](auto& e) { return e.first == entry.first; });
        if (present) Guard(scene.Name(), [&] { entry.second(scene); });
    }
}

Disposable World::OnSceneBuilt(std::function<void(Scene&)> callback) {
    return AddListener(_builtListeners, std::move(callback));
}
Disposable World::OnSceneLoaded(std::function<void(Scene&)> callback) {
    return AddListener(_loadedListeners, std::move(callback));
}
Disposable World::OnSceneUnloading(std::function<void(Scene&)> callback) {
    return AddListener(_unloadingListeners, std::move(callback));
}

void World::WakeHold::Release() {
    if (!_world) return;
    // Clearing the pointer makes a second `Release`, or the destructor after it, do nothing, so
    // each hold is counted down once.
    World* world = std::exchange(_world, nullptr);
    if (--world->_wakeHolds == 0) world->ResumeWakes();
}

void World::DeferWake(GameObject& object) { _deferredWakes.emplace_back(&object); }

void World::ResumeWakes() {
    // Waking an object may defer others, so this repeats until none are left. If a new hold is
    // open after a batch, the rest wait for its end.
    while (!_deferredWakes.empty() && _wakeHolds == 0) {
        auto pending = std::move(_deferredWakes);
        _deferredWakes.clear();
        for (auto& handle : pending)
            if (GameObject* object = handle.Get(); object && object->ActiveInHierarchy()) object->Activated();
    }
}

void World::SetFocus(bool hasFocus) {
    // Stored before the listeners run, so `HasFocus` already gives the new value inside them.
    _hasFocus = hasFocus;
    const auto copy = _appListeners;
    for (const auto& [id, events] : copy)
        if (events.focus && HasAppListener(id))
            Guard("focus", [&, &events = events] { events.focus(hasFocus); });
}

void World::SetPaused(bool paused) {
    _paused = paused;
    const auto copy = _appListeners;
    for (const auto& [id, events] : copy)
        if (events.pause && HasAppListener(id))
            Guard("pause", [&, &events = events] { events.pause(paused); });
}

void World::Quit() {
    // Only tells the listeners: it closes no scene and does not set `_quitRequested`.
    const auto copy = _appListeners;
    for (const auto& [id, events] : copy)
        if (events.quit && HasAppListener(id)) Guard("quit", [&, &events = events] { events.quit(); });
}

Disposable World::OnAppEvents(AppEvents events) {
    const auto id = _listenerSequence++;
    _appListeners.emplace_back(id, std::move(events));
    return Disposable([this, id, alive = std::weak_ptr<bool>(_alive)] {
        if (IsAlive(alive)) std::erase_if(_appListeners, [id](auto& entry) { return entry.first == id; });
    });
}

}  // namespace engine
