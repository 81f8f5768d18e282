#pragma once

// A component that walks its object over the navigation mesh.

#include "engine/navigation/NavMesh.h"
#include "engine/scene/Component.h"

#include <boost/describe.hpp>
#include <glm/glm.hpp>

namespace engine {

/// Walks its object over the world's `NavMesh` to a destination, round obstacles and other agents.
/// It is put on the mesh where its object stands when it is enabled and whenever the mesh is rebuilt;
/// moving the object by hand moves the agent there. Field changes take effect at the next step.
class NavMeshAgent final : public Component {
public:
    float speed = 3.5f;           // units per second
    float acceleration = 8.0f;    // units per second squared
    float angularSpeed = 360.0f;  // degrees per second, when it turns its object
    float stoppingDistance = 0.0f;
    float radius = 0.25f;
    float height = 1.0f;
    bool avoidance = true;
    bool updateRotation = true;
    AreaMask areaMask = AllAreas;

    /// Starts walking to the point of the mesh nearest `target`. False, and nothing changes, when no
    /// part of the mesh is near the target or the agent is not on the mesh.
    bool SetDestination(const glm::vec3& target);
    const glm::vec3& Destination() const { return _destination; }
    /// Forgets the destination and stands still.
    void ResetPath();
    /// A stopped agent keeps its destination and goes on when no longer stopped.
    bool IsStopped() const { return _stopped; }
    void SetStopped(bool stopped);
    /// Puts the agent (and its object) at the point of the mesh nearest `position`.
    bool Warp(const glm::vec3& position);

    bool IsOnNavMesh() const;
    bool HasPath() const;
    /// True while the way to a new destination is being worked out.
    bool PathPending() const;
    NavMeshPathStatus PathStatus() const;
    /// Along the path to the destination (or, for a partial path, to its end); infinite while pending
    /// or with no path.
    float RemainingDistance() const;
    glm::vec3 Velocity() const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class NavMesh;
    friend struct NavMesh::Impl;

    NavMesh* _navMesh = nullptr;
    int _index = -1;  // in the crowd, while on the mesh
    glm::vec3 _destination{0.0f};
    bool _hasDestination = false;
    bool _stopped = false;
    bool _arrived = false;     // within the stopping distance: holds still until a new destination
    bool _targetLost = false;  // the destination is off the mesh that was built since
    bool _unplaced = false;    // joined off the mesh: warned of at the next step if still off it
    bool _stranded = false;    // a rebuild left it off the mesh, and said so: not said again
    unsigned _version = ~0u;

    BOOST_DESCRIBE_CLASS(NavMeshAgent, (Component),
                         (speed, acceleration, angularSpeed, stoppingDistance, radius, height, avoidance,
                          updateRotation, areaMask),
                         (), ())
};

}  // namespace engine
