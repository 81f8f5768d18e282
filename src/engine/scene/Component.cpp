/*
 * Connects a component to its owning object and the world: lookups go through the object, and
 * enabling or disabling leads to the lifecycle calls. `Transform()`, `Scene()` and `World()` need
 * an attached object, as they do not check for one.
 */
#include "engine/scene/Component.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/World.h"

namespace engine {

Component::~Component() = default;

Transform& Component::Transform() const { return _object->Transform(); }
Scene& Component::Scene() const { return _object->Scene(); }
World& Component::World() const { return _object->World(); }

bool Component::ActiveAndEnabled() const { return Alive() && _enabled && _object->ActiveInHierarchy(); }

void Component::SetEnabled(bool enabled) {
    if (_enabled == enabled || !Alive()) return;
    _enabled = enabled;
    _object->BranchChanged();
    // Before `Awake`, or under an inactive object, only the flag changes and no hook runs from
    // here.
    if (!_awoken || !_object->ActiveInHierarchy()) return;
    if (enabled) {
        _object->ActivateComponent(*this);
    } else if (_enabledCalled) {
        Disabled();
    }
}

void Component::Disabled() {
    // Cleared before the hook, so code that `OnDisable` triggers already sees the enabled call as
    // answered.
    _enabledCalled = false;
    World()._updateLists.MayHaveLeft();
    World().Guard(DebugName(), [&] { OnDisable(); });
}

void Component::FixedUpdate() { World()._updateLists.Skip(*this, FrameCall::FixedUpdate); }
void Component::Update() { World()._updateLists.Skip(*this, FrameCall::Update); }
void Component::LateUpdate() { World()._updateLists.Skip(*this, FrameCall::LateUpdate); }

void Component::Destroy() {
    if (!Alive()) return;
    _object->DestroyComponent(*this);
}

std::string Component::DebugName() const { return _object ? _object->Name() : std::string("(detached)"); }

}  // namespace engine
