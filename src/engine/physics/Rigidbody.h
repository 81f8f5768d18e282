#pragma once

// A component that lets physics move its object.

#include "engine/physics/PhysicsTypes.h"
#include "engine/scene/Component.h"

#include <boost/describe.hpp>
#include <glm/glm.hpp>

namespace engine {

class PhysicsWorld;

/// How `AddForce` and `AddTorque` read their argument: a force (or torque) over the next step, an
/// instant impulse, or the same two without regard to mass.
enum class ForceMode { Force, Impulse, VelocityChange, Acceleration };

/// Puts its object under the physics world's control. A dynamic body is moved by gravity, forces and
/// contacts and moves its object after each step; a kinematic one follows its object and pushes
/// dynamic bodies out of the way. Its shape is made of the enabled colliders on its object and on
/// children that have no body of their own. Field changes take effect at the next physics step.
class Rigidbody final : public Component {
public:
    float mass = 1.0f;
    bool isKinematic = false;
    bool useGravity = true;
    /// Damping of linear and angular velocity, a fraction lost per second.
    float drag = 0.0f;
    float angularDrag = 0.05f;
    /// Axes along which the body may not move, or about which it may not turn (world axes).
    glm::bvec3 freezePosition{false};
    glm::bvec3 freezeRotation{false};

    glm::vec3 Velocity() const;
    void SetVelocity(const glm::vec3& velocity);
    /// Radians per second about each world axis.
    glm::vec3 AngularVelocity() const;
    void SetAngularVelocity(const glm::vec3& velocity);
    /// Does nothing on a kinematic or inactive body.
    void AddForce(const glm::vec3& force, ForceMode mode = ForceMode::Force);
    void AddTorque(const glm::vec3& torque, ForceMode mode = ForceMode::Force);
    bool IsSleeping() const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;
    PhysicsWorld* _physics = nullptr;

    BOOST_DESCRIBE_CLASS(Rigidbody, (Component),
                         (mass, isKinematic, useGravity, drag, angularDrag, freezePosition, freezeRotation),
                         (), ())
};

}  // namespace engine
