/*
 * Turns build sources into Detour tile data in three stages: sources are flattened to loose
 * triangles with one area byte each, the triangles are dealt out to square tiles over x and z, and
 * each tile goes through Recast by itself. Walkability by slope is settled when a triangle is
 * added, so the later stages read only its area byte. The grid and the tile builder both take
 * their sizes from the same conversion of the build settings, so they must be given equal settings
 * or the tiles will not line up.
 */
#include "engine/navigation/NavMeshTiles.h"

#include "engine/base/Log.h"

#include <DetourAlloc.h>
#include <DetourNavMeshBuilder.h>
#include <Recast.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

namespace engine::navigation {

namespace {

// Recast's objects come from its own allocator and each type has its own free function. The
// overloads let one deleter serve them all, so an early return from BuildTile releases whatever
// was made so far.
struct RecastDeleter {
    void operator()(rcHeightfield* field) const { rcFreeHeightField(field); }
    void operator()(rcCompactHeightfield* field) const { rcFreeCompactHeightfield(field); }
    void operator()(rcContourSet* contours) const { rcFreeContourSet(contours); }
    void operator()(rcPolyMesh* mesh) const { rcFreePolyMesh(mesh); }
    void operator()(rcPolyMeshDetail* mesh) const { rcFreePolyMeshDetail(mesh); }
};
template <typename T>
using RecastPtr = std::unique_ptr<T, RecastDeleter>;

/// Recast's settings for one tile, less its place.
rcConfig ConfigFor(const NavMeshBuildSettings& settings) {
    // Zeroed first: the bounds stay empty here and BuildTile fills them in.
    rcConfig config{};
    config.cs = std::max(settings.cellSize, 0.01f);
    config.ch = std::max(settings.cellHeight, 0.01f);
    config.walkableSlopeAngle = settings.agentMaxSlope;
    // Height and radius round up and climb rounds down, so sampling never makes the walker smaller
    // or more agile than asked. With the defaults: 1.0 / 0.1 is 10 cells high, 0.3 / 0.1 is 3
    // cells of climb, 0.25 / 0.25 is 1 cell of radius. Recast needs a height of at least 3.
    config.walkableHeight = std::max(3, static_cast<int>(std::ceil(settings.agentHeight / config.ch)));
    config.walkableClimb = std::max(0, static_cast<int>(std::floor(settings.agentClimb / config.ch)));
    config.walkableRadius = std::max(0, static_cast<int>(std::ceil(settings.agentRadius / config.cs)));
    config.maxEdgeLen = static_cast<int>(12.0f / config.cs);
    config.maxSimplificationError = 1.3f;
    // Region sizes count cells, not units: 0.5 square units at a cell size of 0.25 is 8 cells. The
    // merge size below is fixed in cells, so the ground it covers changes with the cell size.
    config.minRegionArea = static_cast<int>(settings.minRegionArea / (config.cs * config.cs));
    config.mergeRegionArea = 400;
    // Detour takes no more than 6 vertices per polygon.
    config.maxVertsPerPoly = 6;
    config.detailSampleDist = config.cs * 6.0f;
    config.detailSampleMaxError = config.ch;
    config.tileSize = TileCells;
    // Enough cells past the edges that erosion and regions see what lies beyond.
    config.borderSize = config.walkableRadius + 3;
    config.width = config.height = config.tileSize + 2 * config.borderSize;
    return config;
}

}  // namespace

// The clamp keeps the cosine above zero, so walls and faces that look down never count as
// walkable. BuildTile does not call Recast's own slope marking, so this limit is the one that
// decides.
Geometry::Geometry(const NavMeshBuildSettings& settings)
    : walkableCos(std::cos(glm::radians(std::clamp(settings.agentMaxSlope, 0.0f, 89.0f)))) {}

// Stores nine floats and one area per triangle, sharing no vertices, so triangle t starts at float
// 9t; Share and BuildTile rely on that. The normal's y over its length is the cosine of the slope:
// at a 45 degree limit (0.707) a 30 degree slope (0.866) passes and a 60 degree one (0.5) does
// not. Triangles that fail are kept with the null area, since they still have to block.
void Geometry::AddTriangle(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c, int area) {
    for (const glm::vec3& v : {a, b, c}) vertices.insert(vertices.end(), {v.x, v.y, v.z});
    const glm::vec3 normal = glm::cross(b - a, c - a);
    const float length = glm::length(normal);
    const bool walkable = area == NavMesh::Walkable && length > 0.0f && normal.y / length >= walkableCos;
    areas.push_back(walkable ? RC_WALKABLE_AREA : RC_NULL_AREA);
}

void Geometry::Add(const NavMeshBuildSource& source) {
    if (source.kind == NavMeshBuildSource::Kind::Triangles) {
        const auto count = static_cast<int>(source.vertices.size());
        // An incomplete triple at the end is left out, and an empty index list gives no triangles.
        for (std::size_t i = 0; i + 2 < source.indices.size(); i += 3) {
            const int a = source.indices[i], b = source.indices[i + 1], c = source.indices[i + 2];
            // A bad triangle is logged and skipped; the rest of the source still goes in.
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
    // The bits of i choose the signs of x, y and z: corner 5 (binary 101) is at +x, -y, +z.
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
            // A normal that points back toward the box's centre means the winding is inward, and
            // swapping two corners turns it round. The slope test depends on this: only outward
            // winding makes the top of a box face up.
            if (glm::dot(glm::cross(b - a, c - a), (a + b + c) / 3.0f - source.center) < 0.0f)
                std::swap(b, c);
            AddTriangle(a, b, c, source.area);
        }
    }
}

// Looks at the input only. Filtering and erosion can still leave every tile without polygons.
bool Geometry::AnyWalkable() const {
    return std::find(areas.begin(), areas.end(), RC_WALKABLE_AREA) != areas.end();
}

TileGrid::TileGrid(const NavMeshBuildSettings& settings, glm::vec2 origin) : origin(origin) {
    const rcConfig config = ConfigFor(settings);
    tileWidth = static_cast<float>(config.tileSize) * config.cs;
    border = static_cast<float>(config.borderSize) * config.cs;
}

std::map<TileCoord, TileShare> TileGrid::Share(const Geometry& geometry) const {
    // The tiles that some triangle reaches into, then each one's share with its border. A tile
    // reached only by its border holds nothing of its own to walk on.
    auto tilesUnder = [&](const float* corners, float margin, auto&& each) {
        // Corners are x, y, z triples, so x is at 0, 3, 6 and z at 2, 5, 8; the origin's y holds a
        // z. The triangle's bounding rectangle is tested, not its exact outline.
        const float minX = std::min({corners[0], corners[3], corners[6]}) - margin - origin.x;
        const float maxX = std::max({corners[0], corners[3], corners[6]}) + margin - origin.x;
        const float minZ = std::min({corners[2], corners[5], corners[8]}) - margin - origin.y;
        const float maxZ = std::max({corners[2], corners[5], corners[8]}) + margin - origin.y;
        // Floor, not a plain cast, which would round toward zero: half a tile below the origin
        // must give tile -1, not 0.
        const int lastX = static_cast<int>(std::floor(maxX / tileWidth));
        const int lastY = static_cast<int>(std::floor(maxZ / tileWidth));
        for (int y = static_cast<int>(std::floor(minZ / tileWidth)); y <= lastY; ++y)
            for (int x = static_cast<int>(std::floor(minX / tileWidth)); x <= lastX; ++x)
                each(TileCoord{x, y});
    };
    std::map<TileCoord, TileShare> shares;
    const int count = geometry.TriangleCount();
    // Needs a pass of its own: a later triangle may create a tile whose border an earlier triangle
    // reaches into, so all tiles must exist before any is filled.
    for (int triangle = 0; triangle < count; ++triangle)
        tilesUnder(&geometry.vertices[static_cast<std::size_t>(triangle) * 9], 0.0f,
                   [&](TileCoord at) { shares.try_emplace(at); });
    for (int triangle = 0; triangle < count; ++triangle) {
        const float* corners = &geometry.vertices[static_cast<std::size_t>(triangle) * 9];
        tilesUnder(corners, border, [&](TileCoord at) {
            const auto share = shares.find(at);
            if (share == shares.end()) return;
            share->second.triangles.push_back(triangle);
            // The key gathers corners and area in triangle order, so shares with equal keys hold
            // the same geometry. Settings and the tile's place are not part of it.
            share->second.key.insert(share->second.key.end(), corners, corners + 9);
            share->second.key.push_back(geometry.areas[static_cast<std::size_t>(triangle)]);
        });
    }
    return shares;
}

// The data is allocated by Detour in dtCreateNavMeshData, so it must go back through dtFree, not
// delete.
void DetourFree::operator()(unsigned char* data) const { dtFree(data); }

// An empty optional means a stage failed and was logged; a BuiltTile without data means there is
// nothing to walk on here, which is no error. The share must come from this same geometry and
// grid.
std::optional<BuiltTile> BuildTile(const Geometry& geometry, const TileShare& share, const TileGrid& grid,
                                   TileCoord at, const NavMeshBuildSettings& settings) {
    rcConfig config = ConfigFor(settings);
    // The box is the tile plus its border on each side: with the default settings the border is 4
    // cells, or 1 unit, so tile 0 starts 1 unit before the origin.
    config.bmin[0] = grid.origin.x + static_cast<float>(at.x) * grid.tileWidth - grid.border;
    config.bmin[2] = grid.origin.y + static_cast<float>(at.y) * grid.tileWidth - grid.border;
    config.bmax[0] = config.bmin[0] + grid.tileWidth + 2.0f * grid.border;
    config.bmax[2] = config.bmin[2] + grid.tileWidth + 2.0f * grid.border;
    std::vector<int> triangles;
    std::vector<unsigned char> areas;
    triangles.reserve(share.triangles.size() * 3);
    config.bmin[1] = std::numeric_limits<float>::max();
    config.bmax[1] = std::numeric_limits<float>::lowest();
    for (const int triangle : share.triangles) {
        for (int corner = 0; corner < 3; ++corner) {
            // Triangle 5 becomes vertices 15, 16 and 17 of the whole geometry, so the vertex array
            // is passed to Recast uncopied.
            triangles.push_back(triangle * 3 + corner);
            const float y = geometry.vertices[static_cast<std::size_t>(triangle * 9 + corner * 3 + 1)];
            config.bmin[1] = std::min(config.bmin[1], y);
            config.bmax[1] = std::max(config.bmax[1], y);
        }
        areas.push_back(geometry.areas[static_cast<std::size_t>(triangle)]);
    }
    config.bmax[1] += settings.agentHeight;
    // Also catches an empty share, whose height bounds are still inverted and must not reach
    // Recast.
    if (std::find(areas.begin(), areas.end(), RC_WALKABLE_AREA) == areas.end()) return BuiltTile{};

    rcContext context(false);
    auto fail = [](const char* stage) -> std::optional<BuiltTile> {
        log::Error("Building the navigation mesh failed while {}", stage);
        return std::nullopt;
    };
    RecastPtr<rcHeightfield> solid(rcAllocHeightfield());
    if (!solid || !rcCreateHeightfield(&context, *solid, config.width, config.height, config.bmin,
                                       config.bmax, config.cs, config.ch))
        return fail("making the height field");
    if (!rcRasterizeTriangles(&context, geometry.vertices.data(), geometry.TriangleCount() * 3,
                              triangles.data(), areas.data(), static_cast<int>(areas.size()), *solid,
                              config.walkableClimb))
        return fail("rasterising the ground");
    // The order matters: this filter can make low steps walkable again and would undo the ledge
    // filter if it ran after it.
    rcFilterLowHangingWalkableObstacles(&context, config.walkableClimb, *solid);
    rcFilterLedgeSpans(&context, config.walkableHeight, config.walkableClimb, *solid);
    rcFilterWalkableLowHeightSpans(&context, config.walkableHeight, *solid);

    RecastPtr<rcCompactHeightfield> compact(rcAllocCompactHeightfield());
    if (!compact ||
        !rcBuildCompactHeightfield(&context, config.walkableHeight, config.walkableClimb, *solid, *compact))
        return fail("compacting the height field");
    solid.reset();
    // Pulls the walkable area back from walls and drops by the agent's radius, so that paths can
    // be followed by the agent's centre.
    if (!rcErodeWalkableArea(&context, config.walkableRadius, *compact))
        return fail("eroding the walkable area");
    // Monotone regions never hold holes: ground strewn with obstacles would otherwise give contours
    // of hundreds of corners, which cost the polygon step time that grows with their cube.
    if (!rcBuildRegionsMonotone(&context, *compact, config.borderSize, config.minRegionArea,
                                config.mergeRegionArea))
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
    // Erosion or the minimum region size may have removed everything. Detour refuses a mesh
    // without polygons, so this must be caught before packing or it would be reported as a
    // failure.
    if (polygons->npolys == 0) return BuiltTile{};
    for (int i = 0; i < polygons->npolys; ++i) {
        // Replaces Recast's area value with the engine's number and sets the flag with that bit,
        // matching AreaMask: area 0 gets flag 1, area 1 flag 2.
        const int area = polygons->areas[i] == RC_WALKABLE_AREA ? NavMesh::Walkable : NavMesh::NotWalkable;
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
    // Detour wants these three in world units, unlike the cell counts in the config.
    params.walkableHeight = settings.agentHeight;
    params.walkableRadius = settings.agentRadius;
    params.walkableClimb = settings.agentClimb;
    params.tileX = at.x;
    params.tileY = at.y;
    params.tileLayer = 0;
    // The polygon mesh's bounds, not the config's: Recast has already taken the border off them,
    // and the vertices are counted from this corner.
    rcVcopy(params.bmin, polygons->bmin);
    rcVcopy(params.bmax, polygons->bmax);
    params.cs = config.cs;
    params.ch = config.ch;
    params.buildBvTree = true;
    unsigned char* data = nullptr;
    int size = 0;
    if (!dtCreateNavMeshData(&params, &data, &size)) return fail("packing the mesh (too many vertices?)");
    BuiltTile built;
    // From here the result owns the buffer and frees it with DetourFree.
    built.data.reset(data);
    built.size = size;
    built.polygons = polygons->npolys;
    return built;
}

}  // namespace engine::navigation
