#pragma once

// Collision shapes on objects: boxes, spheres and capsules, solid or as triggers.

#include "engine/physics/PhysicsTypes.h"
#include "engine/scene/Component.h"

#include <boost/describe.hpp>
#include <glm/glm.hpp>

namespace engine {

class PhysicsWorld;

/// The solid (or, as a trigger, the sensing) shape of an object, in its local space and scaled with
/// it. Without a body above it, it stands still where its object is and moves only when the object
/// is moved; under a `Rigidbody` it is part of that body. A trigger reports what enters and leaves it
/// and pushes nothing. Its layer is its object's. Field changes take effect at the next step or query.
class Collider : public Component {
public:
    bool isTrigger = false;
    /// The shape's centre, in the object's local space.
    glm::vec3 center{0.0f};

    /// The body this collider belongs to, if any.
    Rigidbody* AttachedRigidbody() const;

    enum class ShapeKind { Box, Sphere, Capsule };
    struct Shape {
        ShapeKind kind = ShapeKind::Box;
        glm::vec3 size{1.0f};  // box: full size; capsule: (radius, height, axis)
        float radius = 0.5f;
        friend bool operator==(const Shape&, const Shape&) = default;
    };
    virtual Shape Describe() const = 0;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;
    PhysicsWorld* _physics = nullptr;

    BOOST_DESCRIBE_CLASS(Collider, (Component), (isTrigger, center), (), ())
};

class BoxCollider final : public Collider {
public:
    glm::vec3 size{1.0f};
    Shape Describe() const override { return {ShapeKind::Box, size, 0.0f}; }
    BOOST_DESCRIBE_CLASS(BoxCollider, (Collider), (size), (), ())
};

class SphereCollider final : public Collider {
public:
    float radius = 0.5f;
    Shape Describe() const override { return {ShapeKind::Sphere, glm::vec3(0.0f), radius}; }
    BOOST_DESCRIBE_CLASS(SphereCollider, (Collider), (radius), (), ())
};

/// A capsule along one local axis (0 = x, 1 = y, 2 = z); `height` includes both round ends.
class CapsuleCollider final : public Collider {
public:
    float radius = 0.5f;
    float height = 2.0f;
    int direction = 1;
    Shape Describe() const override {
        return {ShapeKind::Capsule, glm::vec3(radius, height, static_cast<float>(direction)), radius};
    }
    BOOST_DESCRIBE_CLASS(CapsuleCollider, (Collider), (radius, height, direction), (), ())
};

}  // namespace engine
