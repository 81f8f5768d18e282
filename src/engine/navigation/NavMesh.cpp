/*
 * Builds a tiled Detour mesh from walkable geometry, answers position and path queries on it, and
 * moves registered agents across it with a Detour crowd. Build reuses tiles whose input has not
 * changed, then makes a new query object and crowd and puts the agents back. Step sends agent
 * settings and outside moves to the crowd, advances it and copies the results to the transforms.
 * An agent's `_index` is its crowd slot, with -1 meaning it is in none; it must be reset whenever
 * the crowd goes away. The agent's own methods work on the same crowd through its `_navMesh`
 * pointer.
 */
#include "engine/navigation/NavMesh.h"

#include "engine/base/Log.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavMeshTiles.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <algorithm>
#include <array>
#include <bit>
#include <chrono>
#include <cmath>
#include <limits>
#include <map>

namespace engine {

namespace {

constexpr int MaxAgents = 128;
constexpr float MaxAgentRadius = 1.0f;
constexpr int MaxSearchNodes = 4096;
constexpr int MaxPathPolygons = 1024;
constexpr int MaxCorners = 256;
// Compared with the product of the cell counts along x and z, here 16,777,216 cells.
constexpr int MaxGridCells = 4096 * 4096;
// Detour's polygon references have 32 bits, of which at least 10 tell a tile's rebuilds apart: the
// rest are shared between the tile and the polygon within it.
constexpr int TileAndPolygonBits = 22;
// Leaves at least 256 polygons for a tile, which limits the tile number to 14 bits, or 16384
// tiles.
constexpr int MinPolygonBits = 8;
constexpr int MinTiles = 64;
// How far from where it stands an agent may be put on the mesh, and a destination moved onto it.
constexpr glm::vec3 PlacementReach{2.0f, 2.0f, 2.0f};
// These reaches are half extents: Detour searches this far to both sides of the point on each
// axis.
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
glm::vec3 ToVec(const float* v) { return {v[0], v[1], v[2]}; }

// The states between asking for a target and having a path to it. During them the corners and
// target data do not yet describe the new route.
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

    /// What each tile of `mesh` was built from, and how many polygons it holds (none for a tile
    /// with nothing walkable in it, which the mesh leaves out).
    struct CachedTile {
        // The input the tile was built from; Build compares it exactly with the new share to
        // decide whether the tile can stay.
        std::vector<float> key;
        int polygons = 0;
    };
    std::map<navigation::TileCoord, CachedTile> tiles;
    // The grid's corner in x and z. It is kept across incremental builds, because the tile
    // coordinates in `tiles` mean the same ground only on the same origin.
    glm::vec2 origin{0.0f};
    NavMeshBuildSettings builtWith;
    // The mask behind each crowd filter slot. The table outlives the crowd, so an agent gets the
    // same slot after a rebuild; slots are not given back.
    std::array<AreaMask, DT_CROWD_MAX_QUERY_FILTER_TYPE> filterMasks{};
    int filterCount = 0;

    /// An empty mesh on `grid` with room for some more tiles than `tiles`.
    static std::unique_ptr<dtNavMesh, MeshDeleter> NewMesh(const navigation::TileGrid& grid, int tiles) {
        // Asks for twice the tiles, so the ground can grow before a fresh mesh is needed. For 50
        // tiles that is 100, rounded up to 128: 7 tile bits, leaving 15 bits or 32768 polygons per
        // tile.
        const int capacity =
            static_cast<int>(std::bit_ceil(static_cast<unsigned>(std::max(MinTiles, 2 * tiles))));
        const int tileBits = std::bit_width(static_cast<unsigned>(capacity) - 1);
        // Beyond 14 tile bits a tile could no longer hold 256 polygons, so the mesh is refused.
        if (tileBits > TileAndPolygonBits - MinPolygonBits) return nullptr;
        dtNavMeshParams params{};
        params.orig[0] = grid.origin.x;
        // The grid is two-dimensional, so its y is the world's z.
        params.orig[2] = grid.origin.y;
        params.tileWidth = params.tileHeight = grid.tileWidth;
        params.maxTiles = capacity;
        params.maxPolys = 1 << (TileAndPolygonBits - tileBits);
        std::unique_ptr<dtNavMesh, MeshDeleter> mesh(dtAllocNavMesh());
        if (!mesh || dtStatusFailed(mesh->init(&params))) return nullptr;
        return mesh;
    }

    static dtQueryFilter Filter(AreaMask mask) {
        dtQueryFilter filter;
        // Detour's polygon flags have 16 bits, so the higher bits of the mask have no effect. A
        // polygon passes when it shares at least one flag with the mask.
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
        // Without a crowd the mask is just recorded; Build copies the recorded masks into the
        // crowd it makes.
        if (crowd) *crowd->getEditableFilter(filterCount) = Filter(mask);
        return filterCount++;
    }

    std::optional<std::pair<dtPolyRef, glm::vec3>> Nearest(const glm::vec3& point, const glm::vec3& reach,
                                                           AreaMask mask) const {
        if (!query) return std::nullopt;
        const dtQueryFilter filter = Filter(mask);
        dtPolyRef ref = 0;
        float nearest[3];
        // Detour reports success with a zero reference when no polygon lies within reach, so both
        // have to be checked. Without a built mesh the answer is nothing as well.
        if (dtStatusFailed(query->findNearestPoly(&point.x, &reach.x, &filter, &ref, nearest)) || !ref)
            return std::nullopt;
        return std::make_pair(ref, ToVec(nearest));
    }

    // Not const, because an unseen area mask claims a filter slot.
    dtCrowdAgentParams ParamsOf(NavMeshAgent& agent) {
        dtCrowdAgentParams params{};
        params.radius = std::max(agent.radius, 0.01f);
        params.height = std::max(agent.height, 0.01f);
        params.maxAcceleration = std::max(agent.acceleration, 0.0f);
        // An arrived agent keeps its target but may not move, so the crowd slows it within its
        // acceleration instead of halting it at once.
        params.maxSpeed = agent._arrived ? 0.0f : std::max(agent.speed, 0.0f);
        // Both ranges grow with the agent: a radius of 0.5 gives 6 for neighbours and walls, and
        // 15 for shortening the path.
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
        // The old slot is given up first, so a placed agent does not hold two. If the rest fails,
        // the agent stays out of the crowd.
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
        // Taken after the move above; otherwise Step would mistake this placement for a move from
        // outside and place the agent again.
        agent._version = agent.Transform().Version();
        agent._stranded = false;
        // A new crowd slot has no target, so a destination set earlier has to be requested again.
        if (agent._hasDestination && !agent._stopped) RequestTarget(agent);
        return true;
    }

    void RequestTarget(NavMeshAgent& agent) {
        if (agent._index < 0) return;
        // The stored destination is searched afresh, since polygon references from before a
        // rebuild may no longer hold. If nothing is near, `_destination` is kept and a later
        // placement can still find it.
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

    // Length of the route still ahead, measured from corner to corner. From (0,0,0) by (3,0,0) to
    // (3,0,4) it is 3 + 4 = 7.
    static float Remaining(const dtCrowdAgent& state) {
        glm::vec3 at = ToVec(state.npos);
        float distance = 0.0f;
        for (int i = 0; i < state.ncorners; ++i) {
            const glm::vec3 corner = ToVec(&state.cornerVerts[i * 3]);
            distance += glm::length(corner - at);
            at = corner;
        }
        // The crowd knows just the next few corners. If the last one is not the path's end, the
        // straight line from there to the target is added, so around further bends the result is
        // too short.
        if (state.ncorners == 0 || !(state.cornerFlags[state.ncorners - 1] & DT_STRAIGHTPATH_END))
            distance += glm::length(ToVec(state.targetPos) - at);
        return distance;
    }
};

// --- The mesh ------------------------------------------------------------------------------------

NavMesh::NavMesh(engine::World& world) : _world(world), _impl(std::make_unique<Impl>()) {
    // Slot 0 accepts all areas, and is the one handed out when the slots run out.
    _impl->filterMasks[0] = AllAreas;
    _impl->filterCount = 1;
    world.Provide(*this);
    world.On(
        Phase::FixedStep, 10, [this] { Step(); }, _lifetime);  // after physics
    // Picks up agents that were enabled before this object existed and so found nothing to
    // register with.
    for (auto* agent : world.FindAll<NavMeshAgent>())
        if (agent->ActiveAndEnabled()) Register(*agent);
}

NavMesh::~NavMesh() {
    _lifetime.End();
    // Agents can outlive the mesh; with the pointer cleared, their methods act as if there were
    // none.
    for (auto* agent : _impl->agents) {
        agent->_navMesh = nullptr;
        agent->_index = -1;
    }
    _world.Withdraw(*this);
}

NavMesh* NavMesh::Find(const engine::World& world) { return world.System<NavMesh>(); }

// Names must match exactly, including case; an unknown one gives -1.
int NavMesh::AreaFromName(std::string_view name) {
    if (name == "Walkable") return Walkable;
    if (name == "Not Walkable") return NotWalkable;
    return -1;
}

bool NavMesh::HasMesh() const { return _impl->mesh != nullptr; }

void NavMesh::Clear() {
    // Agents stay registered with no slot, so the next successful build tries to place them again.
    for (auto* agent : _impl->agents) agent->_index = -1;
    // The crowd and the query point into the mesh, so they go before it.
    _impl->crowd.reset();
    _impl->query.reset();
    _impl->mesh.reset();
    _impl->tiles.clear();
    ++_version;
}

// Returns false both for ground with nothing to walk on, which clears the mesh, and for errors.
// Errors found before the first tile is removed or added leave the old mesh in use; a failure to
// set up the query or crowd clears it.
bool NavMesh::Build(std::span<const NavMeshBuildSource> sources, const NavMeshBuildSettings& settings) {
    const auto started = std::chrono::steady_clock::now();
    navigation::Geometry geometry(settings);
    for (const auto& source : sources) geometry.Add(source);
    if (!geometry.AnyWalkable()) {
        Clear();
        return false;
    }
    float bmin[3] = {Infinite, Infinite, Infinite}, bmax[3] = {-Infinite, -Infinite, -Infinite};
    // The vertices are a flat list of x, y, z, so the index modulo 3 is the axis.
    for (std::size_t i = 0; i < geometry.vertices.size(); ++i) {
        bmin[i % 3] = std::min(bmin[i % 3], geometry.vertices[i]);
        bmax[i % 3] = std::max(bmax[i % 3], geometry.vertices[i]);
    }
    const float cell = std::max(settings.cellSize, 0.01f);
    const double width = std::ceil((bmax[0] - bmin[0]) / cell), depth = std::ceil((bmax[2] - bmin[2]) / cell);
    // The product is taken in doubles, where it cannot overflow as an int would. With cells of
    // 0.125, ground of 500 by 500 makes 16,000,000 cells and passes; 600 by 600 makes 23,040,000
    // and is refused.
    if (width * depth > MaxGridCells) {
        log::Error(
            "The navigation mesh would span {} x {} cells; make the cells larger or the ground smaller",
            width, depth);
        return false;
    }

    // The tiles lie on a grid that stays with the mesh: a tile whose share of the ground is what it
    // was is kept as it is, so a growth of the map builds only the tiles at its two ends.
    auto& impl = *_impl;
    // Other settings would make the kept tiles wrong, so they start a new mesh, as does having
    // none.
    bool fresh = !impl.mesh || !(impl.builtWith == settings);
    navigation::TileGrid grid(settings, fresh ? glm::vec2(bmin[0], bmin[2]) : impl.origin);
    auto shares = grid.Share(geometry);
    // More tiles than the mesh has room for: 65 shares in a mesh for 64 lead to a new one for 256.
    // The new grid starts at the present corner, which changes the tile coordinates, so the ground
    // is shared out again.
    if (!fresh && static_cast<int>(shares.size()) > impl.mesh->getMaxTiles()) {
        fresh = true;
        grid = navigation::TileGrid(settings, glm::vec2(bmin[0], bmin[2]));
        shares = grid.Share(geometry);
    }
    std::unique_ptr<dtNavMesh, MeshDeleter> created;
    if (fresh) {
        created = impl.NewMesh(grid, static_cast<int>(shares.size()));
        if (!created) {
            log::Error("Building the navigation mesh failed while setting up {} tiles", shares.size());
            return false;
        }
    }
    dtNavMesh& mesh = fresh ? *created : *impl.mesh;
    // The same limit NewMesh gave the mesh, worked out from its tile count: 64 tiles take 6 bits
    // and leave 16, so 65536 polygons.
    const int polygonLimit =
        1 << (TileAndPolygonBits - std::bit_width(static_cast<unsigned>(mesh.getMaxTiles()) - 1));

    // Every changed tile is built before the mesh is touched, so a failure leaves the old mesh whole.
    std::map<navigation::TileCoord, navigation::BuiltTile> built;
    int polygons = 0, kept = 0;
    for (const auto& [at, share] : shares) {
        if (!fresh) {
            auto cached = impl.tiles.find(at);
            if (cached != impl.tiles.end() && cached->second.key == share.key) {
                // Kept tiles count too; otherwise a build that changes nothing would look like an
                // empty mesh below.
                polygons += cached->second.polygons;
                ++kept;
                continue;
            }
        }
        auto tile = navigation::BuildTile(geometry, share, grid, at, settings);
        if (!tile) return false;
        if (tile->polygons > polygonLimit) {
            log::Error("A navigation tile has {} polygons, more than the {} a tile can hold", tile->polygons,
                       polygonLimit);
            return false;
        }
        polygons += tile->polygons;
        built.emplace(at, std::move(*tile));
    }
    // Walkable triangles can still yield no polygons at all, and then the mesh is cleared.
    if (polygons == 0) {
        Clear();
        return false;
    }

    // Drops tiles that have left the ground or were built anew. This comes before adding, because
    // a replaced tile's place has to be free and the mesh's tile slots are limited. A fresh mesh
    // has nothing to remove.
    for (auto cached = impl.tiles.begin(); !fresh && cached != impl.tiles.end();) {
        const auto share = shares.find(cached->first);
        if (share != shares.end() && !built.contains(cached->first)) {
            ++cached;
            continue;
        }
        // A cached tile without polygons is not in the mesh, and its reference is then zero.
        if (const dtTileRef ref = mesh.getTileRefAt(cached->first.x, cached->first.y, 0))
            mesh.removeTile(ref, nullptr, nullptr);
        cached = impl.tiles.erase(cached);
    }
    if (fresh) impl.tiles.clear();
    for (auto& [at, tile] : built) {
        Impl::CachedTile& cached = impl.tiles[at];
        // Moving the key out is fine here: past this point only the number of shares is used.
        cached.key = std::move(shares[at].key);
        cached.polygons = tile.polygons;
        // The entry stays in the cache without data, so unchanged empty ground is not built again
        // next time.
        if (!tile.data) continue;
        if (dtStatusFailed(mesh.addTile(tile.data.get(), tile.size, DT_TILE_FREE_DATA, 0, nullptr))) {
            log::Error("Building the navigation mesh failed while adding tile {}, {}", at.x, at.y);
            // Forgetting the tile makes the next build try it again, while the other tiles are
            // still added.
            impl.tiles.erase(at);
            continue;
        }
        // Ownership passes over only once the tile has been added; until then `tile.data` still
        // holds it.
        tile.data.release();  // the mesh frees it
    }

    std::unique_ptr<dtNavMeshQuery, QueryDeleter> query(dtAllocNavMeshQuery());
    std::unique_ptr<dtCrowd, CrowdDeleter> crowd(dtAllocCrowd());
    if (!query || dtStatusFailed(query->init(&mesh, MaxSearchNodes)) || !crowd ||
        !crowd->init(MaxAgents, MaxAgentRadius, &mesh)) {
        log::Error("Building the navigation mesh failed while setting up queries");
        // An incremental build has already altered the old mesh by now, so there is no earlier
        // state to return to.
        Clear();
        return false;
    }

    // The new mesh goes in whole; then every agent is put back where it stands.
    for (auto* agent : impl.agents) agent->_index = -1;
    impl.crowd = std::move(crowd);
    impl.query = std::move(query);
    if (fresh) {
        impl.mesh = std::move(created);
        impl.origin = grid.origin;
        impl.builtWith = settings;
    }
    // Must come before the agents are placed: FilterSlot returns a known slot without writing its
    // filter.
    for (int i = 0; i < impl.filterCount; ++i)
        *impl.crowd->getEditableFilter(i) = Impl::Filter(impl.filterMasks[static_cast<std::size_t>(i)]);
    ++_version;
    // One left off it is warned of once, not again at each rebuild while it stays off.
    for (auto* agent : impl.agents) {
        if (impl.Place(*agent, agent->Transform().Position()) || agent->_stranded) continue;
        agent->_stranded = true;
        log::Warning("[{}] No navigation mesh near {}, {}, {} after the rebuild", agent->DebugName(),
                     agent->Transform().Position().x, agent->Transform().Position().y,
                     agent->Transform().Position().z);
    }
    const auto elapsed =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started);
    log::Debug("Navigation mesh built: {} polygons in {} tiles ({} kept) from {} triangles in {:.1f} ms",
               polygons, shares.size(), kept, geometry.TriangleCount(), elapsed.count());
    return true;
}

std::optional<NavMeshHit> NavMesh::SamplePosition(const glm::vec3& point, float maxDistance,
                                                  AreaMask mask) const {
    // Written this way round so that NaN is refused along with negative distances.
    if (!(maxDistance >= 0.0f)) return std::nullopt;
    auto found = _impl->Nearest(point, glm::vec3(maxDistance), mask);
    if (!found) return std::nullopt;
    const float distance = glm::length(found->second - point);
    // The search covers a box, whose corners lie further away than its sides. With a distance of
    // 1, a point off by 0.9 in both x and z is about 1.27 away and is refused.
    if (distance > maxDistance) return std::nullopt;
    unsigned char area = 0;
    _impl->mesh->getPolyArea(found->first, &area);
    return NavMeshHit{found->second, distance, area};
}

NavMeshPath NavMesh::CalculatePath(const glm::vec3& from, const glm::vec3& to, AreaMask mask) const {
    NavMeshPath path;
    auto start = _impl->Nearest(from, PathEndReach, mask);
    auto end = _impl->Nearest(to, PathEndReach, mask);
    // Either end being too far from the mesh gives back the path as constructed, without corners.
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
    // When the end cannot be reached, Detour's polygon list stops short of it. The goal then moves
    // to the point of the last polygon closest to the wanted end, so the corners stay on ground
    // that can be reached.
    if (polygons[static_cast<std::size_t>(count - 1)] != end->first) {
        path.status = NavMeshPathStatus::Partial;
        float nearest[3];
        if (dtStatusSucceed(_impl->query->closestPointOnPoly(polygons[static_cast<std::size_t>(count - 1)],
                                                             &goal.x, nearest, nullptr)))
            goal = ToVec(nearest);
    }
    std::vector<float> corners(MaxCorners * 3);
    int cornerCount = 0;
    // Turns the run of polygons into corner points, starting with the start point itself; at most
    // 256 are kept.
    _impl->query->findStraightPath(&start->second.x, &goal.x, polygons.data(), count, corners.data(), nullptr,
                                   nullptr, &cornerCount, MaxCorners);
    for (int i = 0; i < cornerCount; ++i)
        path.corners.push_back(ToVec(&corners[static_cast<std::size_t>(i * 3)]));
    return path;
}

void NavMesh::Register(NavMeshAgent& agent) {
    // Makes a second call harmless, as the constructor and OnEnable can both reach the same agent.
    if (agent._navMesh == this) return;
    agent._navMesh = this;
    agent._index = -1;
    _impl->agents.push_back(&agent);
    // An object is enabled before whoever made it has put it in place, so an agent that joins off
    // the mesh is warned of only if the next step finds it still off it.
    agent._unplaced = _impl->crowd && !_impl->Place(agent, agent.Transform().Position());
}

// The crowd slot is released before the index is forgotten; otherwise the crowd would go on
// steering an agent nobody owns.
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
        // Warp or a build may have placed the agent since it was registered, in which case no
        // warning is due.
        if (agent->_unplaced) {
            agent->_unplaced = false;
            if (agent->_index < 0)
                log::Warning("[{}] is not close enough to the navigation mesh to walk on it",
                             agent->DebugName());
        }
        // Step does not try to place an agent that has no slot; that happens in Register, Warp and
        // Build.
        if (agent->_index < 0) continue;
        // The version differs when something else changed the transform after the last write here.
        // The agent is then taken to its new spot, or leaves the crowd if no mesh is near.
        if (agent->Transform().Version() != agent->_version) {
            _impl->Place(*agent, agent->Transform().Position());  // moved by hand
            if (agent->_index < 0) continue;
        }
        // Sent at every step, so changes to the agent's public fields and to `_arrived` take
        // effect without further calls.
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
        // Height is left out so that an agent on a slope stays upright.
        const glm::vec3 velocity(state->vel[0], 0.0f, state->vel[2]);
        // At a near standstill the direction is unreliable, and a zero vector cannot be
        // normalised.
        if (agent->updateRotation && glm::length(velocity) > 0.05f) {
            // `quatLookAt` points the negative z axis along its argument, so the negated direction
            // turns positive z towards the movement.
            const glm::quat facing = glm::quatLookAt(-glm::normalize(velocity), glm::vec3(0, 1, 0));
            const glm::quat current = transform.Rotation();
            const float angle = glm::angle(glm::inverse(current) * facing);
            const float most = glm::radians(agent->angularSpeed) * step;
            // Turns by at most the angular speed. At 120 degrees per second and a step of 0.02 s
            // that is 2.4 degrees, so a 90 degree turn covers 2.4/90 of the way. The negated test
            // also takes the facing directly for NaN, and keeps a zero angle out of the division.
            transform.SetRotation(!(angle > most) ? facing : glm::slerp(current, facing, most / angle));
        }
        // Records this function's own changes, so the next step does not treat them as a move by
        // hand.
        agent->_version = transform.Version();
        // Checked only with a valid path, since the corners mean nothing before that. The flag
        // holds until SetDestination or ResetPath clears it.
        if (agent->_hasDestination && !agent->_arrived && agent->stoppingDistance > 0.0f &&
            state->targetState == DT_CROWDAGENT_TARGET_VALID &&
            Impl::Remaining(*state) <= agent->stoppingDistance)
            agent->_arrived = true;  // brakes from the next step on
    }
}

// --- The agent -----------------------------------------------------------------------------------

void NavMeshAgent::OnEnable() {
    // Without a mesh object in the world nothing happens; its constructor finds the agent later.
    if (auto* mesh = NavMesh::Find(World())) mesh->Register(*this);
}

void NavMeshAgent::OnDisable() {
    if (_navMesh) _navMesh->Unregister(*this);
}

// Needs an agent on the mesh and a target near it; on failure the previous destination stays in
// force. The stored destination is the point on the mesh, not the one passed in.
bool NavMeshAgent::SetDestination(const glm::vec3& target) {
    if (!_navMesh || _index < 0) return false;
    auto found = _navMesh->_impl->Nearest(target, DestinationReach, areaMask);
    if (!found) return false;
    _destination = found->second;
    _hasDestination = true;
    _arrived = false;
    _targetLost = false;
    // A stopped agent just remembers the destination, and SetStopped(false) requests it.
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
    // The flag is recorded even off the mesh, because Place reads it when the agent gets a slot.
    if (!_navMesh || _index < 0) return;
    // Drops the crowd's target but keeps `_destination`, so resuming can ask for a new path from
    // wherever the agent then is.
    if (stopped)
        _navMesh->_impl->crowd->resetMoveTarget(_index);
    else if (_hasDestination)
        _navMesh->_impl->RequestTarget(*this);
}

// The destination survives and is requested again from the new place. If no mesh is near, the
// transform is left alone, but the agent has lost its crowd slot.
bool NavMeshAgent::Warp(const glm::vec3& position) {
    if (!_navMesh) return false;
    return _navMesh->_impl->Place(*this, position);
}

bool NavMeshAgent::IsOnNavMesh() const { return _navMesh && _navMesh->_impl->CrowdAgent(*this); }

// Also true while the path is still being worked out and while the agent is stopped.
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
    // Covers a path still pending and an agent without a target too, so it does not by itself
    // prove that a route exists.
    return NavMeshPathStatus::Complete;
}

float NavMeshAgent::RemainingDistance() const {
    const dtCrowdAgent* state = _navMesh ? _navMesh->_impl->CrowdAgent(*this) : nullptr;
    // An unknown distance is infinite, so a test such as "closer than 1" does not succeed before
    // the path is ready.
    if (!state || !_hasDestination || _targetLost || Pending(state->targetState) ||
        state->targetState == DT_CROWDAGENT_TARGET_FAILED)
        return Infinite;
    // A stopped agent has a destination but no crowd target, so the straight line is the best
    // measure available.
    if (state->targetState != DT_CROWDAGENT_TARGET_VALID)
        return glm::length(_destination - ToVec(state->npos));
    return NavMesh::Impl::Remaining(*state);
}

glm::vec3 NavMeshAgent::Velocity() const {
    const dtCrowdAgent* state = _navMesh ? _navMesh->_impl->CrowdAgent(*this) : nullptr;
    return state ? ToVec(state->vel) : glm::vec3(0.0f);
}

}  // namespace engine
