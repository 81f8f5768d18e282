#pragma once

// The base of every behaviour on a game object, with its lifecycle calls.

#include "engine/base/Lifetime.h"
#include "engine/scene/Object.h"

#include <cstdint>
#include <string>

namespace engine {

class GameObject;
class Transform;
class World;
class Scene;

/// A behaviour attached to a game object, its `Owner()`. The object owns it; others hold a `Handle`.
///
/// The engine calls, in this order: `Awake` once when the object is first active, `OnEnable`
/// each time the component becomes active and enabled, `Start` once before its first update,
/// `FixedUpdate` per physics step, `Update` and `LateUpdate` per frame, `OnDisable` each time it
/// stops being active, and `OnDestroy` once. An exception that escapes one of these is logged with
/// the object's name and the frame goes on.
///
/// `Lifetime()` ends right after `OnDestroy`: subscriptions, tweens and tasks given to it stop
/// with the component.
class Component : public Object {
public:
    Component() = default;
    ~Component() override;

    GameObject& Owner() const { return *_object; }
    engine::Transform& Transform() const;
    engine::Scene& Scene() const;
    engine::World& World() const;
    engine::Lifetime& Lifetime() { return _lifetime; }

    bool Enabled() const { return _enabled; }
    void SetEnabled(bool enabled);
    /// Enabled, and its object active in the hierarchy.
    bool ActiveAndEnabled() const;

    /// Removes this component now; its memory goes at the end of the frame.
    void Destroy();

    std::string DebugName() const override;

protected:
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    // The engine's own bodies do nothing and tell the world so: it stops calling them for every
    // instance of the class. An override therefore never calls `Component::Update()` and the like.
    virtual void FixedUpdate();
    virtual void Update();
    virtual void LateUpdate();
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

private:
    friend class GameObject;
    friend class World;
    friend class UpdateLists;

    /// Runs `OnDisable` after the enabled call it answers.
    void Disabled();

    GameObject* _object = nullptr;
    engine::Lifetime _lifetime;
    std::uint64_t _sequence = 0;  // when it was made, for the frame's call order
    std::uint8_t _listed = 0;     // the world's update lists it is in, as `FrameCall` bits
    std::uint8_t _skipped = 0;    // the updates its class does not override
    bool _enabled = true;
    bool _awoken = false;
    bool _started = false;
    bool _enabledCalled = false;
    bool _destroyed = false;
};

}  // namespace engine
