#pragma once

// Contexts that run a scene's installers and inject its objects: the project's and each scene's.

#include "engine/base/Lifetime.h"
#include "engine/di/Container.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {

/// A component that installs bindings, with the fields a designer set on it in the scene. The
/// context whose installer list names it calls `Install` once, in list order; it may call plain
/// installers in turn (`container.Install<PauseInstaller>()`).
class InstallerComponent : public Component {
public:
    virtual void Install(engine::Container& container) = 0;
};

/// Where a container lives in the scenes: a component that owns one container, fills it from its
/// installers, injects the objects it looks after and makes the container's calls in the frame.
///
/// Once built, a context initialises its container at the next frame's start phase (before any
/// component's `Start`), ticks it at `Phase::Tick` and `Phase::LateTick`, and disposes it when its
/// scene begins to unload or the component is destroyed; a child context is disposed first. Its
/// container binds the container itself and the context component, so code can hold either.
class Context : public Component {
public:
    /// True from a successful build until the container ends.
    bool Built() const { return _container && !_container->Disposed(); }
    /// The context's container. Throws `ResolveError` before the context is built.
    engine::Container& Container() const;

    /// Adds an installer after those set in the scene (for contexts made in code).
    void AddInstaller(InstallerComponent& installer) { _installers.emplace_back(installer); }

protected:
    /// Makes the container inside `parent` (none for the project), runs the installers, injects
    /// `Targets()` and arranges the container's calls. On failure the container is ended and the
    /// error, naming the chain, is thrown.
    void Build(engine::Container* parent);
    virtual void BindSelf(engine::Container& container) = 0;
    /// True once a build has been tried, whether or not it succeeded.
    bool Attempted() const { return _container != nullptr; }
    /// The objects this context injects when it is built.
    virtual std::vector<GameObject*> Targets() const = 0;
    void OnDestroy() override;

    std::vector<Handle<InstallerComponent>> _installers;

private:
    void InitializeContainer();
    void End();

    std::unique_ptr<engine::Container> _container;
    Disposable _startHook;
    engine::Lifetime _hooks;

    BOOST_DESCRIBE_CLASS(Context, (), (), (_installers), ())
};

/// The context of the whole process: the root of every other container. It lives on an object in
/// the persistent scene, is built when that object wakes, and injects the object's own tree. From
/// then on it builds the context of each scene that is loaded, before any of that scene's objects
/// wakes. There is one; a second is reported and left unbuilt.
///
/// Besides itself it binds the `World`. Its container loads assets (`FromResource`) through the
/// `engine::ResourceLoader` the world provides, if any (`world.Provide<engine::ResourceLoader>(...)`).
class ProjectContext final : public Context {
public:
    /// The world's built project context, or null.
    static ProjectContext* Find(engine::World& world);

protected:
    void Awake() override;
    void BindSelf(engine::Container& container) override;
    std::vector<GameObject*> Targets() const override;

    BOOST_DESCRIBE_CLASS(ProjectContext, (Context), (), (), ())
};

/// The context of one scene, placed on an object of it. Its parent is the context of the scene
/// named in `_parentScene` (which must be loaded and built), or the project context when that is
/// empty: the scene file states where the scene sits. It injects every object of its scene, and
/// the copies of templates made in the scene afterwards.
///
/// A scene that is loaded gets its context built by the project context before anything in it
/// wakes; a context made in code is built when it wakes, unless `Build` was called first.
class SceneContext final : public Context {
public:
    /// Builds now, inside `parent` (null for a context of its own, as in tests).
    void Build(engine::Container* parent) { Context::Build(parent); }
    /// Builds now, inside the parent the scene names.
    void BuildInScene();

    const std::string& ParentScene() const { return _parentScene; }
    void SetParentScene(std::string name) { _parentScene = std::move(name); }

protected:
    void Awake() override;
    void BindSelf(engine::Container& container) override;
    std::vector<GameObject*> Targets() const override;

private:
    std::string _parentScene;
    bool _tried = false;

    BOOST_DESCRIBE_CLASS(SceneContext, (Context), (), (), (_parentScene))
};

}  // namespace engine
