/*
 * Gives each context a container and ties that container's life to the scene and the frame loop.
 * Build runs once per context: it binds the context itself, runs the installers, injects the
 * target objects, then hooks the start, tick and unload events. The project context builds itself
 * on waking and, for each scene built later, asks the scene contexts to build inside their
 * parents. End undoes the hooks before it disposes the container, and both scene unloading and
 * component destruction lead there.
 */
#include "engine/di/Context.h"

#include "engine/base/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/World.h"

#include <fmt/format.h>

namespace engine {

namespace {

// Contexts initialise ahead of other start-phase work, in the order they were built.
constexpr int ContextPhaseOrder = -1000;

}  // namespace

engine::Container& Context::Container() const {
    if (!_container) throw ResolveError(fmt::format("the context on {} has not been built", DebugName()));
    return *_container;
}

void Context::Build(engine::Container* parent) {
    // The pointer is never reset, so a failed or ended context also refuses a second build.
    if (_container) throw ResolveError(fmt::format("the context on {} is built once", DebugName()));
    _container = std::make_unique<engine::Container>(parent);
    auto& container = *_container;
    // Only a container without a parent takes the world's loader; a child finds one through its
    // parent.
    if (!parent)
        if (auto* loader = World().System<ResourceLoader>()) container.SetResourceLoader(*loader);
    try {
        BindSelf(container);
        for (auto& installer : _installers) {
            if (!installer)
                throw ResolveError(
                    fmt::format("an installer listed by the context on {} no longer exists", DebugName()));
            installer->Install(container);
        }
        // Runs after the whole installer list, so a component can ask for something the last
        // installer binds.
        for (auto* target : Targets()) container.InjectGameObject(*target);
    } catch (...) {
        // The ended container is kept: Built() turns false while Attempted() stays true, so waking
        // does not try again.
        container.Dispose();
        throw;
    }

    // Objects made from templates in this scene from now on are injected before they wake.
    Scene().SetTemplateInjector([this, alive = Lifetime().Token()](GameObject& object) {
        // The scene may hold this callback longer than the context lives, so the token is checked
        // before any member is touched.
        if (IsAlive(alive) && Built()) _container->InjectGameObject(object);
    });
    _startHook = World().On(Phase::Start, ContextPhaseOrder, [this] { InitializeContainer(); });
    World().On(
        Phase::Tick, ContextPhaseOrder, [this] { _container->Tick(); }, _hooks);
    World().On(
        Phase::LateTick, ContextPhaseOrder, [this] { _container->LateTick(); }, _hooks);
    _hooks.Add(World().OnSceneUnloading([this](engine::Scene& scene) {
        if (&scene == &Scene()) End();
    }));
}

void Context::InitializeContainer() {
    // Dropped first so that initialising happens once, even when it throws.
    _startHook.Dispose();
    // Disposing a parent container ends its children, so this one may have ended since it was
    // built.
    if (!Built()) return;
    try {
        _container->Initialize();
    } catch (const std::exception& error) {
        World::ReportException(DebugName(), fmt::format("its context could not start: {}", error.what()));
    }
}

void Context::End() {
    _startHook.Dispose();
    _hooks.End();
    if (!_container) return;
    if (Scene().Loaded()) Scene().SetTemplateInjector(nullptr);
    _container->Dispose();
}

void Context::OnDestroy() { End(); }

ProjectContext* ProjectContext::Find(engine::World& world) {
    for (auto* context : world.PersistentScene().FindAll<ProjectContext>(true))
        if (context->Built()) return context;
    return nullptr;
}

void ProjectContext::Awake() {
    // Find skips unbuilt contexts, so if the first project context failed to build, a second may
    // still take its place.
    if (auto* other = Find(World()); other && other != this) {
        log::Error("[{}] a second project context is ignored; the one on {} stays", DebugName(),
                   other->DebugName());
        return;
    }
    Build(nullptr);
    // From here on every scene that is loaded gets its context before its objects wake.
    Lifetime().Add(World().OnSceneBuilt([](engine::Scene& scene) {
        for (auto* context : scene.FindAll<SceneContext>(true)) {
            // Caught per context, so one failure does not stop the others from building.
            try {
                context->BuildInScene();
            } catch (const std::exception& error) {
                World::ReportException(context->DebugName(), error.what());
            }
        }
    }));
}

void ProjectContext::BindSelf(engine::Container& container) {
    container.Bind<ProjectContext>().Self().Under<Context>().FromInstance(*this);
    container.Bind<engine::World>().Self().FromInstance(World());
}

std::vector<GameObject*> ProjectContext::Targets() const { return {&Owner()}; }

void SceneContext::BuildInScene() {
    // Set before the parent lookup, which can throw before a container exists; Attempted() alone
    // would miss that and Awake would report the failure twice.
    _tried = true;
    engine::Container* parent = nullptr;
    if (_parentScene.empty()) {
        auto* project = ProjectContext::Find(World());
        if (!project)
            throw ResolveError(
                fmt::format("the context of scene \"{}\" has no project context to sit in", Scene().Name()));
        parent = &project->Container();
    } else {
        engine::Scene* scene = World().FindScene(_parentScene);
        SceneContext* context = nullptr;
        // With several built contexts in the parent scene, the last one found wins.
        if (scene)
            for (auto* candidate : scene->FindAll<SceneContext>(true))
                if (candidate->Built()) context = candidate;
        if (!context)
            throw ResolveError(
                fmt::format("the context of scene \"{}\" sits in the context of \"{}\", which is {}",
                            Scene().Name(), _parentScene, scene ? "not built" : "not loaded"));
        parent = &context->Container();
    }
    Context::Build(parent);
}

void SceneContext::Awake() {
    if (_tried || Attempted()) return;  // built (or refused) when its scene was built
    try {
        BuildInScene();
    } catch (const std::exception& error) {
        World::ReportException(DebugName(), error.what());
    }
}

void SceneContext::BindSelf(engine::Container& container) {
    container.Bind<SceneContext>().Self().Under<Context>().FromInstance(*this);
}

std::vector<GameObject*> SceneContext::Targets() const { return Scene().Roots(); }

}  // namespace engine
