#include "engine/navigation/NavMesh.h"

#include "engine/base/Log.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <DetourNavMeshQuery.h>
#include <Recast.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <limits>

namespace engine {

namespace {

constexpr int MaxAgents = 128;
constexpr float MaxAgentRadius = 1.0f;
constexpr int MaxSearchNodes = 4096;
constexpr int MaxPathPolygons = 1024;
constexpr int MaxCorners = 256;
constexpr int MaxGridCells = 4096 * 4096;
// How far from where it stands an agent may be put on the mesh, and a destination moved onto it.
constexpr glm::vec3 PlacementReach{2.0f, 2.0f, 2.0f};
constexpr glm::vec3 DestinationReach{1.0f, 2.0f, 1.0f};
constexpr glm::vec3 PathEndReach{2.0f, 2.0f, 2.0f};
constexpr float Infinite = std::numeric_limits<float>::infinity();

struct MeshDeleter {
    void operator()(dtNavMesh* mesh) const { dtFreeNavMesh(mesh); }
};
struct QueryDeleter {
    void operator()(dtNavMeshQuery* query) const { dtFreeNavMeshQuery(query); }
};
struct CrowdDeleter {
    void operator()(dtCrowd* crowd) const { dtFreeCrowd(crowd); }
};
struct RecastDeleter {
    void operator()(rcHeightfield* field) const { rcFreeHeightField(field); }
    void operator()(rcCompactHeightfield* field) const { rcFreeCompactHeightfield(field); }
    void operator()(rcContourSet* contours) const { rcFreeContourSet(contours); }
    void operator()(rcPolyMesh* mesh) const { rcFreePolyMesh(mesh); }
    void operator()(rcPolyMeshDetail* mesh) const { rcFreePolyMeshDetail(mesh); }
};
template <typename T>
using RecastPtr = std::unique_ptr<T, RecastDeleter>;

glm::vec3 ToVec(const float* v) { return {v[0], v[1], v[2]}; }

/// Triangles for Recast, with an area id each.
struct Geometry {
    std::vector<float> vertices;
    std::vector<int> triangles;
    std::vector<unsigned char> areas;
    float walkableCos = 0.7f;

    void AddTriangle(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c, int area) {
        const int first = static_cast<int>(vertices.size() / 3);
        for (const glm::vec3& v : {a, b, c}) vertices.insert(vertices.end(), {v.x, v.y, v.z});
        triangles.insert(triangles.end(), {first, first + 1, first + 2});
        const glm::vec3 normal = glm::cross(b - a, c - a);
        const float length = glm::length(normal);
        const bool walkable = area == NavMesh::Walkable && length > 0.0f && normal.y / length >= walkableCos;
        areas.push_back(walkable ? RC_WALKABLE_AREA : RC_NULL_AREA);
    }

    void Add(const NavMeshBuildSource& source) {
        if (source.kind == NavMeshBuildSource::Kind::Triangles) {
            const auto count = static_cast<int>(source.vertices.size());
            for (std::size_t i = 0; i + 2 < source.indices.size(); i += 3) {
                const int a = source.indices[i], b = source.indices[i + 1], c = source.indices[i + 2];
                if (a < 0 || b < 0 || c < 0 || a >= count || b >= count || c >= count) {
                    log::Error("A navigation source's triangle {} points past its {} vertices", i / 3, count);
                    continue;
                }
                AddTriangle(source.vertices[static_cast<std::size_t>(a)],
                            source.vertices[static_cast<std::size_t>(b)],
                            source.vertices[static_cast<std::size_t>(c)], source.area);
            }
            return;
        }
        const glm::vec3 half = glm::abs(source.size) * 0.5f;
        std::array<glm::vec3, 8> corners;
        for (int i = 0; i < 8; ++i) {
            const glm::vec3 local((i & 1) ? half.x : -half.x, (i & 2) ? half.y : -half.y,
                                  (i & 4) ? half.z : -half.z);
            corners[static_cast<std::size_t>(i)] = source.center + source.rotation * local;
        }
        // Each face as two triangles; the winding is then turned outward whatever the order here.
        static constexpr int faces[6][4] = {{0, 1, 3, 2}, {4, 6, 7, 5}, {0, 4, 5, 1},
                                            {2, 3, 7, 6}, {0, 2, 6, 4}, {1, 5, 7, 3}};
        for (const auto& face : faces) {
            for (const auto& [i, j, k] :
                 {std::array{face[0], face[1], face[2]}, std::array{face[0], face[2], face[3]}}) {
                glm::vec3 a = corners[static_cast<std::size_t>(i)], b = corners[static_cast<std::size_t>(j)],
                          c = corners[static_cast<std::size_t>(k)];
                if (glm::dot(glm::cross(b - a, c - a), (a + b + c) / 3.0f - source.center) < 0.0f)
                    std::swap(b, c);
                AddTriangle(a, b, c, source.area);
            }
        }
    }

    bool AnyWalkable() const {
        return std::find(areas.begin(), areas.end(), RC_WALKABLE_AREA) != areas.end();
    }
};

bool Pending(unsigned char state) {
    return state == DT_CROWDAGENT_TARGET_REQUESTING || state == DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE ||
           state == DT_CROWDAGENT_TARGET_WAITING_FOR_PATH;
}

}  // namespace

NavMeshBuildSource NavMeshBuildSource::Box(const glm::vec3& center, const glm::vec3& size, int area,
                                           const glm::quat& rotation) {
    NavMeshBuildSource source;
    source.kind = Kind::Box;
    source.center = center;
    source.size = size;
    source.rotation = rotation;
    source.area = area;
    return source;
}

NavMeshBuildSource NavMeshBuildSource::Triangles(std::vector<glm::vec3> vertices, std::vector<int> indices,
                                                 int area) {
    NavMeshBuildSource source;
    source.kind = Kind::Triangles;
    source.vertices = std::move(vertices);
    source.indices = std::move(indices);
    source.area = area;
    return source;
}

struct NavMesh::Impl {
    std::unique_ptr<dtNavMesh, MeshDeleter> mesh;
    std::unique_ptr<dtNavMeshQuery, QueryDeleter> query;
    std::unique_ptr<dtCrowd, CrowdDeleter> crowd;
    std::vector<NavMeshAgent*> agents;  // in the order they were enabled
    std::array<AreaMask, DT_CROWD_MAX_QUERY_FILTER_TYPE> filterMasks{};
    int filterCount = 0;

    static dtQueryFilter Filter(AreaMask mask) {
        dtQueryFilter filter;
        filter.setIncludeFlags(static_cast<unsigned short>(mask & 0xffffu));
        filter.setExcludeFlags(0);
        return filter;
    }

    /// The crowd's filter slot for an area mask; masks past the crowd's slots share the first.
    int FilterSlot(AreaMask mask) {
        for (int i = 0; i < filterCount; ++i)
            if (filterMasks[static_cast<std::size_t>(i)] == mask) return i;
        if (filterCount == DT_CROWD_MAX_QUERY_FILTER_TYPE) {
            log::Warning("Too many different navigation area masks; using the first for mask {:#x}", mask);
            return 0;
        }
        filterMasks[static_cast<std::size_t>(filterCount)] = mask;
        if (crowd) *crowd->getEditableFilter(filterCount) = Filter(mask);
        return filterCount++;
    }

    std::optional<std::pair<dtPolyRef, glm::vec3>> Nearest(const glm::vec3& point, const glm::vec3& reach,
                                                           AreaMask mask) const {
        if (!query) return std::nullopt;
        const dtQueryFilter filter = Filter(mask);
        dtPolyRef ref = 0;
        float nearest[3];
        if (dtStatusFailed(query->findNearestPoly(&point.x, &reach.x, &filter, &ref, nearest)) || !ref)
            return std::nullopt;
        return std::make_pair(ref, ToVec(nearest));
    }

    dtCrowdAgentParams ParamsOf(NavMeshAgent& agent) {
        dtCrowdAgentParams params{};
        params.radius = std::max(agent.radius, 0.01f);
        params.height = std::max(agent.height, 0.01f);
        params.maxAcceleration = std::max(agent.acceleration, 0.0f);
        params.maxSpeed = agent._arrived ? 0.0f : std::max(agent.speed, 0.0f);
        params.collisionQueryRange = params.radius * 12.0f;
        params.pathOptimizationRange = params.radius * 30.0f;
        params.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO;
        if (agent.avoidance) params.updateFlags |= DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_SEPARATION;
        params.obstacleAvoidanceType = 0;
        params.separationWeight = 2.0f;
        params.queryFilterType = static_cast<unsigned char>(FilterSlot(agent.areaMask));
        params.userData = &agent;
        return params;
    }

    /// Puts an agent into the crowd at the mesh point nearest its object; false when none is near.
    bool Place(NavMeshAgent& agent, const glm::vec3& position) {
        if (agent._index >= 0 && crowd) crowd->removeAgent(agent._index);
        agent._index = -1;
        if (!crowd) return false;
        auto found = Nearest(position, PlacementReach, agent.areaMask);
        if (!found) return false;
        const dtCrowdAgentParams params = ParamsOf(agent);
        agent._index = crowd->addAgent(&found->second.x, &params);
        if (agent._index < 0) {
            log::Error("[{}] More than {} navigation agents", agent.DebugName(), MaxAgents);
            return false;
        }
        agent.Transform().SetPosition(found->second);
        agent._version = agent.Transform().Version();
        if (agent._hasDestination && !agent._stopped) RequestTarget(agent);
        return true;
    }

    void RequestTarget(NavMeshAgent& agent) {
        if (agent._index < 0) return;
        auto found = Nearest(agent._destination, DestinationReach, agent.areaMask);
        agent._targetLost = !found;
        if (found)
            crowd->requestMoveTarget(agent._index, found->first, &found->second.x);
        else
            crowd->resetMoveTarget(agent._index);
    }

    const dtCrowdAgent* CrowdAgent(const NavMeshAgent& agent) const {
        if (!crowd || agent._index < 0) return nullptr;
        const dtCrowdAgent* state = crowd->getAgent(agent._index);
        return state && state->active ? state : nullptr;
    }

    static float Remaining(const dtCrowdAgent& state) {
        glm::vec3 at = ToVec(state.npos);
        float distance = 0.0f;
        for (int i = 0; i < state.ncorners; ++i) {
            const glm::vec3 corner = ToVec(&state.cornerVerts[i * 3]);
            distance += glm::length(corner - at);
            at = corner;
        }
        if (state.ncorners == 0 || !(state.cornerFlags[state.ncorners - 1] & DT_STRAIGHTPATH_END))
            distance += glm::length(ToVec(state.targetPos) - at);
        return distance;
    }
};

// --- The mesh ------------------------------------------------------------------------------------

NavMesh::NavMesh(engine::World& world) : _world(world), _impl(std::make_unique<Impl>()) {
    _impl->filterMasks[0] = AllAreas;
    _impl->filterCount = 1;
    world.Provide(*this);
    world.On(
        Phase::FixedStep, 10, [this] { Step(); }, _lifetime);  // after physics
    for (auto* agent : world.FindAll<NavMeshAgent>())
        if (agent->ActiveAndEnabled()) Register(*agent);
}

NavMesh::~NavMesh() {
    _lifetime.End();
    for (auto* agent : _impl->agents) {
        agent->_navMesh = nullptr;
        agent->_index = -1;
    }
    _world.Withdraw(*this);
}

NavMesh* NavMesh::Find(const engine::World& world) { return world.System<NavMesh>(); }

int NavMesh::AreaFromName(std::string_view name) {
    if (name == "Walkable") return Walkable;
    if (name == "Not Walkable") return NotWalkable;
    return -1;
}

bool NavMesh::HasMesh() const { return _impl->mesh != nullptr; }

void NavMesh::Clear() {
    for (auto* agent : _impl->agents) agent->_index = -1;
    _impl->crowd.reset();
    _impl->query.reset();
    _impl->mesh.reset();
    ++_version;
}

bool NavMesh::Build(std::span<const NavMeshBuildSource> sources, const NavMeshBuildSettings& settings) {
    const auto started = std::chrono::steady_clock::now();
    Geometry geometry;
    geometry.walkableCos = std::cos(glm::radians(std::clamp(settings.agentMaxSlope, 0.0f, 89.0f)));
    for (const auto& source : sources) geometry.Add(source);
    if (!geometry.AnyWalkable()) {
        Clear();
        return false;
    }

    rcConfig config{};
    config.cs = std::max(settings.cellSize, 0.01f);
    config.ch = std::max(settings.cellHeight, 0.01f);
    config.walkableSlopeAngle = settings.agentMaxSlope;
    config.walkableHeight = std::max(3, static_cast<int>(std::ceil(settings.agentHeight / config.ch)));
    config.walkableClimb = std::max(0, static_cast<int>(std::floor(settings.agentClimb / config.ch)));
    config.walkableRadius = std::max(0, static_cast<int>(std::ceil(settings.agentRadius / config.cs)));
    config.maxEdgeLen = static_cast<int>(12.0f / config.cs);
    config.maxSimplificationError = 1.3f;
    config.minRegionArea = static_cast<int>(settings.minRegionArea / (config.cs * config.cs));
    config.mergeRegionArea = 400;
    config.maxVertsPerPoly = 6;
    config.detailSampleDist = config.cs * 6.0f;
    config.detailSampleMaxError = config.ch;
    const int vertexCount = static_cast<int>(geometry.vertices.size() / 3);
    const int triangleCount = static_cast<int>(geometry.areas.size());
    rcCalcBounds(geometry.vertices.data(), vertexCount, config.bmin, config.bmax);
    config.bmax[1] += settings.agentHeight;
    rcCalcGridSize(config.bmin, config.bmax, config.cs, &config.width, &config.height);
    if (static_cast<long long>(config.width) * config.height > MaxGridCells) {
        log::Error(
            "The navigation mesh would span {} x {} cells; make the cells larger or the ground smaller",
            config.width, config.height);
        return false;
    }

    rcContext context(false);
    auto fail = [](const char* stage) {
        log::Error("Building the navigation mesh failed while {}", stage);
        return false;
    };
    RecastPtr<rcHeightfield> solid(rcAllocHeightfield());
    if (!solid || !rcCreateHeightfield(&context, *solid, config.width, config.height, config.bmin,
                                       config.bmax, config.cs, config.ch))
        return fail("making the height field");
    if (!rcRasterizeTriangles(&context, geometry.vertices.data(), vertexCount, geometry.triangles.data(),
                              geometry.areas.data(), triangleCount, *solid, config.walkableClimb))
        return fail("rasterising the ground");
    rcFilterLowHangingWalkableObstacles(&context, config.walkableClimb, *solid);
    rcFilterLedgeSpans(&context, config.walkableHeight, config.walkableClimb, *solid);
    rcFilterWalkableLowHeightSpans(&context, config.walkableHeight, *solid);

    RecastPtr<rcCompactHeightfield> compact(rcAllocCompactHeightfield());
    if (!compact ||
        !rcBuildCompactHeightfield(&context, config.walkableHeight, config.walkableClimb, *solid, *compact))
        return fail("compacting the height field");
    solid.reset();
    if (!rcErodeWalkableArea(&context, config.walkableRadius, *compact))
        return fail("eroding the walkable area");
    if (!rcBuildDistanceField(&context, *compact)) return fail("building the distance field");
    if (!rcBuildRegions(&context, *compact, 0, config.minRegionArea, config.mergeRegionArea))
        return fail("building regions");
    RecastPtr<rcContourSet> contours(rcAllocContourSet());
    if (!contours ||
        !rcBuildContours(&context, *compact, config.maxSimplificationError, config.maxEdgeLen, *contours))
        return fail("tracing contours");
    RecastPtr<rcPolyMesh> polygons(rcAllocPolyMesh());
    if (!polygons || !rcBuildPolyMesh(&context, *contours, config.maxVertsPerPoly, *polygons))
        return fail("building polygons");
    RecastPtr<rcPolyMeshDetail> detail(rcAllocPolyMeshDetail());
    if (!detail || !rcBuildPolyMeshDetail(&context, *polygons, *compact, config.detailSampleDist,
                                          config.detailSampleMaxError, *detail))
        return fail("building the detail mesh");
    if (polygons->npolys == 0) {
        Clear();
        return false;
    }
    for (int i = 0; i < polygons->npolys; ++i) {
        const int area = polygons->areas[i] == RC_WALKABLE_AREA ? Walkable : NotWalkable;
        polygons->areas[i] = static_cast<unsigned char>(area);
        polygons->flags[i] = static_cast<unsigned short>(1u << area);
    }

    dtNavMeshCreateParams params{};
    params.verts = polygons->verts;
    params.vertCount = polygons->nverts;
    params.polys = polygons->polys;
    params.polyAreas = polygons->areas;
    params.polyFlags = polygons->flags;
    params.polyCount = polygons->npolys;
    params.nvp = polygons->nvp;
    params.detailMeshes = detail->meshes;
    params.detailVerts = detail->verts;
    params.detailVertsCount = detail->nverts;
    params.detailTris = detail->tris;
    params.detailTriCount = detail->ntris;
    params.walkableHeight = settings.agentHeight;
    params.walkableRadius = settings.agentRadius;
    params.walkableClimb = settings.agentClimb;
    rcVcopy(params.bmin, polygons->bmin);
    rcVcopy(params.bmax, polygons->bmax);
    params.cs = config.cs;
    params.ch = config.ch;
    params.buildBvTree = true;
    unsigned char* data = nullptr;
    int size = 0;
    if (!dtCreateNavMeshData(&params, &data, &size)) return fail("packing the mesh (too many vertices?)");
    std::unique_ptr<dtNavMesh, MeshDeleter> mesh(dtAllocNavMesh());
    if (!mesh || dtStatusFailed(mesh->init(data, size, DT_TILE_FREE_DATA))) {
        dtFree(data);
        return fail("loading the mesh");
    }
    std::unique_ptr<dtNavMeshQuery, QueryDeleter> query(dtAllocNavMeshQuery());
    std::unique_ptr<dtCrowd, CrowdDeleter> crowd(dtAllocCrowd());
    if (!query || dtStatusFailed(query->init(mesh.get(), MaxSearchNodes)) || !crowd ||
        !crowd->init(MaxAgents, MaxAgentRadius, mesh.get()))
        return fail("setting up queries");

    // The new mesh goes in whole; then every agent is put back where it stands.
    for (auto* agent : _impl->agents) agent->_index = -1;
    _impl->crowd = std::move(crowd);
    _impl->query = std::move(query);
    _impl->mesh = std::move(mesh);
    for (int i = 0; i < _impl->filterCount; ++i)
        *_impl->crowd->getEditableFilter(i) = Impl::Filter(_impl->filterMasks[static_cast<std::size_t>(i)]);
    ++_version;
    for (auto* agent : _impl->agents)
        if (!_impl->Place(*agent, agent->Transform().Position()))
            log::Warning("[{}] No navigation mesh near {}, {}, {} after the rebuild", agent->DebugName(),
                         agent->Transform().Position().x, agent->Transform().Position().y,
                         agent->Transform().Position().z);
    const auto elapsed =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started);
    log::Debug("Navigation mesh built: {} polygons from {} triangles in {:.1f} ms", polygons->npolys,
               triangleCount, elapsed.count());
    return true;
}

std::optional<NavMeshHit> NavMesh::SamplePosition(const glm::vec3& point, float maxDistance,
                                                  AreaMask mask) const {
    if (!(maxDistance >= 0.0f)) return std::nullopt;
    auto found = _impl->Nearest(point, glm::vec3(maxDistance), mask);
    if (!found) return std::nullopt;
    const float distance = glm::length(found->second - point);
    if (distance > maxDistance) return std::nullopt;
    unsigned char area = 0;
    _impl->mesh->getPolyArea(found->first, &area);
    return NavMeshHit{found->second, distance, area};
}

NavMeshPath NavMesh::CalculatePath(const glm::vec3& from, const glm::vec3& to, AreaMask mask) const {
    NavMeshPath path;
    auto start = _impl->Nearest(from, PathEndReach, mask);
    auto end = _impl->Nearest(to, PathEndReach, mask);
    if (!start || !end) return path;
    const dtQueryFilter filter = Impl::Filter(mask);
    std::vector<dtPolyRef> polygons(MaxPathPolygons);
    int count = 0;
    if (dtStatusFailed(_impl->query->findPath(start->first, end->first, &start->second.x, &end->second.x,
                                              &filter, polygons.data(), &count, MaxPathPolygons)) ||
        count == 0)
        return path;
    glm::vec3 goal = end->second;
    path.status = NavMeshPathStatus::Complete;
    if (polygons[static_cast<std::size_t>(count - 1)] != end->first) {
        path.status = NavMeshPathStatus::Partial;
        float nearest[3];
        if (dtStatusSucceed(_impl->query->closestPointOnPoly(polygons[static_cast<std::size_t>(count - 1)],
                                                             &goal.x, nearest, nullptr)))
            goal = ToVec(nearest);
    }
    std::vector<float> corners(MaxCorners * 3);
    int cornerCount = 0;
    _impl->query->findStraightPath(&start->second.x, &goal.x, polygons.data(), count, corners.data(), nullptr,
                                   nullptr, &cornerCount, MaxCorners);
    for (int i = 0; i < cornerCount; ++i)
        path.corners.push_back(ToVec(&corners[static_cast<std::size_t>(i * 3)]));
    return path;
}

void NavMesh::Register(NavMeshAgent& agent) {
    if (agent._navMesh == this) return;
    agent._navMesh = this;
    agent._index = -1;
    _impl->agents.push_back(&agent);
    if (_impl->crowd && !_impl->Place(agent, agent.Transform().Position()))
        log::Warning("[{}] is not close enough to the navigation mesh to walk on it", agent.DebugName());
}

void NavMesh::Unregister(NavMeshAgent& agent) {
    if (agent._index >= 0 && _impl->crowd) _impl->crowd->removeAgent(agent._index);
    agent._index = -1;
    agent._navMesh = nullptr;
    std::erase(_impl->agents, &agent);
}

void NavMesh::Step() {
    auto& crowd = _impl->crowd;
    if (!crowd) return;
    for (auto* agent : _impl->agents) {
        if (agent->_index < 0) continue;
        if (agent->Transform().Version() != agent->_version) {
            _impl->Place(*agent, agent->Transform().Position());  // moved by hand
            if (agent->_index < 0) continue;
        }
        const dtCrowdAgentParams params = _impl->ParamsOf(*agent);
        crowd->updateAgentParameters(agent->_index, &params);
    }
    const float step = static_cast<float>(Clock::FixedStepSeconds);
    crowd->update(step, nullptr);
    for (auto* agent : _impl->agents) {
        const dtCrowdAgent* state = _impl->CrowdAgent(*agent);
        if (!state) continue;
        auto& transform = agent->Transform();
        transform.SetPosition(ToVec(state->npos));
        const glm::vec3 velocity(state->vel[0], 0.0f, state->vel[2]);
        if (agent->updateRotation && glm::length(velocity) > 0.05f) {
            const glm::quat facing = glm::quatLookAt(-glm::normalize(velocity), glm::vec3(0, 1, 0));
            const glm::quat current = transform.Rotation();
            const float angle = glm::angle(glm::inverse(current) * facing);
            const float most = glm::radians(agent->angularSpeed) * step;
            transform.SetRotation(!(angle > most) ? facing : glm::slerp(current, facing, most / angle));
        }
        agent->_version = transform.Version();
        if (agent->_hasDestination && !agent->_arrived && agent->stoppingDistance > 0.0f &&
            state->targetState == DT_CROWDAGENT_TARGET_VALID &&
            Impl::Remaining(*state) <= agent->stoppingDistance)
            agent->_arrived = true;  // brakes from the next step on
    }
}

// --- The agent -----------------------------------------------------------------------------------

void NavMeshAgent::OnEnable() {
    if (auto* mesh = NavMesh::Find(World())) mesh->Register(*this);
}

void NavMeshAgent::OnDisable() {
    if (_navMesh) _navMesh->Unregister(*this);
}

bool NavMeshAgent::SetDestination(const glm::vec3& target) {
    if (!_navMesh || _index < 0) return false;
    auto found = _navMesh->_impl->Nearest(target, DestinationReach, areaMask);
    if (!found) return false;
    _destination = found->second;
    _hasDestination = true;
    _arrived = false;
    _targetLost = false;
    if (!_stopped) _navMesh->_impl->crowd->requestMoveTarget(_index, found->first, &found->second.x);
    return true;
}

void NavMeshAgent::ResetPath() {
    _hasDestination = false;
    _arrived = false;
    _targetLost = false;
    if (_navMesh && _index >= 0) _navMesh->_impl->crowd->resetMoveTarget(_index);
}

void NavMeshAgent::SetStopped(bool stopped) {
    if (stopped == _stopped) return;
    _stopped = stopped;
    if (!_navMesh || _index < 0) return;
    if (stopped)
        _navMesh->_impl->crowd->resetMoveTarget(_index);
    else if (_hasDestination)
        _navMesh->_impl->RequestTarget(*this);
}

bool NavMeshAgent::Warp(const glm::vec3& position) {
    if (!_navMesh) return false;
    return _navMesh->_impl->Place(*this, position);
}

bool NavMeshAgent::IsOnNavMesh() const { return _navMesh && _navMesh->_impl->CrowdAgent(*this); }

bool NavMeshAgent::HasPath() const {
    const dtCrowdAgent* state = _navMesh ? _navMesh->_impl->CrowdAgent(*this) : nullptr;
    return state && _hasDestination && !_targetLost && state->targetState != DT_CROWDAGENT_TARGET_FAILED;
}

bool NavMeshAgent::PathPending() const {
    const dtCrowdAgent* state = _navMesh ? _navMesh->_impl->CrowdAgent(*this) : nullptr;
    return state && _hasDestination && !_stopped && Pending(state->targetState);
}

NavMeshPathStatus NavMeshAgent::PathStatus() const {
    const dtCrowdAgent* state = _navMesh ? _navMesh->_impl->CrowdAgent(*this) : nullptr;
    if (!state || _targetLost || state->targetState == DT_CROWDAGENT_TARGET_FAILED)
        return NavMeshPathStatus::Invalid;
    if (state->targetState == DT_CROWDAGENT_TARGET_VALID && state->partial) return NavMeshPathStatus::Partial;
    return NavMeshPathStatus::Complete;
}

float NavMeshAgent::RemainingDistance() const {
    const dtCrowdAgent* state = _navMesh ? _navMesh->_impl->CrowdAgent(*this) : nullptr;
    if (!state || !_hasDestination || _targetLost || Pending(state->targetState) ||
        state->targetState == DT_CROWDAGENT_TARGET_FAILED)
        return Infinite;
    if (state->targetState != DT_CROWDAGENT_TARGET_VALID)
        return glm::length(_destination - ToVec(state->npos));
    return NavMesh::Impl::Remaining(*state);
}

glm::vec3 NavMeshAgent::Velocity() const {
    const dtCrowdAgent* state = _navMesh ? _navMesh->_impl->CrowdAgent(*this) : nullptr;
    return state ? ToVec(state->vel) : glm::vec3(0.0f);
}

}  // namespace engine
