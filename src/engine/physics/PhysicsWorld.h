#pragma once

// The world's rigid bodies and shapes, stepped at the fixed step and queried by rays and overlaps.

#include "engine/base/Lifetime.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/physics/Rigidbody.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class World;

/// The rigid bodies and colliders of one `World`. It steps once per fixed step of game time (so it
/// stands still while the time scale is 0): first the bodies and colliders take up what changed on
/// their objects, then the step runs, then dynamic bodies move their objects, then contact and
/// trigger calls go out (see `CollisionHandler`). It provides itself to its world, where components
/// find it; those enabled before it was made join when it is made. It must go before its world.
class PhysicsWorld {
public:
    explicit PhysicsWorld(engine::World& world);
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    /// The physics world of `world`, if one has been made: `world.System<PhysicsWorld>()`.
    static PhysicsWorld* Find(const engine::World& world);

    engine::World& World() const { return _world; }
    void SetGravity(const glm::vec3& gravity);
    glm::vec3 Gravity() const;
    std::uint64_t StepCount() const { return _steps; }

    // Layers. Layer 0 is "Default"; the game names the rest.
    void NameLayer(int layer, std::string name);
    /// The layer of that name, or -1.
    int LayerFromName(std::string_view name) const;
    /// The mask of the named layers; an unknown name is logged and adds nothing.
    LayerMask Mask(std::initializer_list<std::string_view> names) const;
    /// Whether bodies on the two layers touch; all do until told otherwise.
    void SetLayersCollide(int a, int b, bool collide);
    bool LayersCollide(int a, int b) const;

    // Queries see colliders enabled or disabled this frame at once; moves and changes of size are
    // taken up at each step and at the first query of a frame.
    std::optional<RaycastHit> Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                                      LayerMask mask = AllLayers,
                                      QueryTriggers triggers = QueryTriggers::Collide);
    /// Every collider on the ray, nearest first.
    std::vector<RaycastHit> RaycastAll(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                                       LayerMask mask = AllLayers,
                                       QueryTriggers triggers = QueryTriggers::Collide);
    /// Fills `results` with the colliders that touch the sphere, each once, and returns how many;
    /// colliders beyond the buffer's size are left out.
    std::size_t OverlapSphere(const glm::vec3& center, float radius, std::span<Collider*> results,
                              LayerMask mask = AllLayers, QueryTriggers triggers = QueryTriggers::Collide);
    std::size_t OverlapBox(const glm::vec3& center, const glm::vec3& halfExtents, const glm::quat& rotation,
                           std::span<Collider*> results, LayerMask mask = AllLayers,
                           QueryTriggers triggers = QueryTriggers::Collide);

    /// The engine's side of it, defined in the source.
    struct Impl;

private:
    friend class Rigidbody;
    friend class Collider;

    void Step();
    void Register(Rigidbody& body);
    void Unregister(Rigidbody& body);
    void Register(Collider& collider);
    void Unregister(Collider& collider);

    engine::World& _world;
    std::unique_ptr<Impl> _impl;
    std::uint64_t _steps = 0;
    Lifetime _lifetime;
};

}  // namespace engine
