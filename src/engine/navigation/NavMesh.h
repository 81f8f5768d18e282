#pragma once

// The navigation mesh: building it from shapes and finding paths and points on it.

#include "engine/base/Lifetime.h"

#include <boost/describe.hpp>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace engine {

class World;
class NavMeshAgent;

/// A set of navigation areas, one bit each: area n is bit n.
using AreaMask = std::uint32_t;
inline constexpr AreaMask AllAreas = ~AreaMask{0};

/// One piece of the ground or of an obstacle, in world space: a box, or triangles that face up by
/// the right-hand rule where they can be walked on. What is walkable follows from the slope; an
/// obstacle is given the area `NavMesh::NotWalkable` and blocks whatever lies under it.
struct NavMeshBuildSource {
    enum class Kind { Box, Triangles };
    Kind kind = Kind::Box;
    glm::vec3 center{0.0f};
    glm::vec3 size{1.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    std::vector<glm::vec3> vertices;
    std::vector<int> indices;  // three per triangle
    int area = 0;

    static NavMeshBuildSource Box(const glm::vec3& center, const glm::vec3& size, int area = 0,
                                  const glm::quat& rotation = glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    static NavMeshBuildSource Triangles(std::vector<glm::vec3> vertices, std::vector<int> indices,
                                        int area = 0);
};

/// How finely the ground is sampled and what kind of walker the mesh is made for. Lengths in world
/// units, the slope in degrees.
struct NavMeshBuildSettings {
    float cellSize = 0.25f;
    float cellHeight = 0.1f;
    float agentRadius = 0.25f;
    float agentHeight = 1.0f;
    float agentClimb = 0.3f;
    float agentMaxSlope = 45.0f;
    /// Islands smaller than this many square units are dropped.
    float minRegionArea = 0.5f;

    bool operator==(const NavMeshBuildSettings&) const = default;
};
BOOST_DESCRIBE_STRUCT(NavMeshBuildSettings, (),
                      (cellSize, cellHeight, agentRadius, agentHeight, agentClimb, agentMaxSlope,
                       minRegionArea))

struct NavMeshHit {
    glm::vec3 position{0.0f};
    float distance = 0.0f;
    int area = 0;
};

/// `Partial`: the path ends at the reachable point nearest the goal, which itself cannot be reached.
enum class NavMeshPathStatus { Complete, Partial, Invalid };

struct NavMeshPath {
    NavMeshPathStatus status = NavMeshPathStatus::Invalid;
    std::vector<glm::vec3> corners;
};

/// The walkable surface of one `World` and the agents that walk on it. The mesh is built at run time,
/// synchronously, from sources the caller (or a `NavMeshSurface`) gathers, and can be built again at
/// any time: agents are put back on the new mesh where they stand and walk on to their destinations.
/// Agents advance on the fixed step of game time, so they stand still while the time scale is 0.
/// It provides itself to its world, where agents and surfaces find it, and must go before its world.
class NavMesh {
public:
    static constexpr int Walkable = 0;
    static constexpr int NotWalkable = 1;

    explicit NavMesh(engine::World& world);
    ~NavMesh();
    NavMesh(const NavMesh&) = delete;
    NavMesh& operator=(const NavMesh&) = delete;

    /// The navigation mesh of `world`, if one has been made.
    static NavMesh* Find(const engine::World& world);

    /// Replaces the mesh with one built from `sources`. With nothing walkable among them the mesh is
    /// empty afterwards and the result is false; a build that fails is logged.
    bool Build(std::span<const NavMeshBuildSource> sources, const NavMeshBuildSettings& settings = {});
    void Clear();
    bool HasMesh() const;
    /// Counts the builds; a caller that cached something about the mesh compares it.
    std::uint64_t Version() const { return _version; }

    /// "Walkable" and "Not Walkable"; -1 for any other name.
    static int AreaFromName(std::string_view name);

    /// The nearest point of the mesh within `maxDistance` of `point`, on an area in `mask`.
    std::optional<NavMeshHit> SamplePosition(const glm::vec3& point, float maxDistance,
                                             AreaMask mask = AllAreas) const;
    /// The way from one point to another, over areas in `mask`; both ends are first moved onto the
    /// mesh (within a couple of units).
    NavMeshPath CalculatePath(const glm::vec3& from, const glm::vec3& to, AreaMask mask = AllAreas) const;

    /// The engine's side of it, defined in the source.
    struct Impl;

private:
    friend class NavMeshAgent;

    void Step();
    void Register(NavMeshAgent& agent);
    void Unregister(NavMeshAgent& agent);

    engine::World& _world;
    std::unique_ptr<Impl> _impl;
    std::uint64_t _version = 0;
    Lifetime _lifetime;
};

}  // namespace engine
