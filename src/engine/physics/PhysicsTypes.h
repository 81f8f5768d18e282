#pragma once

// Small records shared by the physics classes: layer masks, ray hits and collisions.

#include <glm/glm.hpp>

#include <cstdint>

namespace engine {

class Collider;
class Rigidbody;

/// A set of physics layers, one bit each: layer n is bit n. An object's layer is `GameObject::Layer()`.
using LayerMask = std::uint32_t;
inline constexpr int LayerCount = 32;
inline constexpr LayerMask AllLayers = ~LayerMask{0};
constexpr LayerMask MaskOf(int layer) {
    return layer >= 0 && layer < LayerCount ? LayerMask{1} << layer : LayerMask{0};
}

/// Whether a query sees trigger colliders.
enum class QueryTriggers { Collide, Ignore };

/// What a ray met, `distance` along the ray from its origin.
struct RaycastHit {
    Collider* collider = nullptr;
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f};
    float distance = 0.0f;
};

/// A contact as one side sees it: `other` is the collider touched. The normal points from the other
/// collider towards this one; the velocity is this side's minus the other's, in units per second.
struct Collision {
    Collider& other;
    Rigidbody* otherBody;
    glm::vec3 point;
    glm::vec3 normal;
    glm::vec3 relativeVelocity;
};

/// Implemented by components that want to hear about the contacts of the colliders on their object,
/// or of the colliders of the body on their object. Calls come on the main thread after a physics
/// step, never during it, so a handler may destroy or disable anything, its own object included.
/// A contact ends with an exit call when it separates or when a collider is disabled; a destroyed
/// collider leaves silently.
class CollisionHandler {
public:
    virtual ~CollisionHandler() = default;
    virtual void OnCollisionEnter(const Collision& /*collision*/) {}
    virtual void OnCollisionExit(const Collision& /*collision*/) {}
    virtual void OnTriggerEnter(Collider& /*other*/) {}
    virtual void OnTriggerExit(Collider& /*other*/) {}
};

}  // namespace engine
