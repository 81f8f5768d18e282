#pragma once

// The navigation mesh's building half: the sources as triangles, shared out among the square tiles
// of a grid, and one tile built from its share. A tile depends on nothing but its share and the
// settings, so a rebuild keeps every tile whose share has not changed. Only the mesh's source uses it.

#include "engine/navigation/NavMesh.h"

#include <glm/glm.hpp>

#include <compare>
#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace engine::navigation {

/// A tile's side in cells: 12 units at a quarter of a unit a cell, the width of the map's strip.
inline constexpr int TileCells = 48;

/// The sources as triangles, each with corners of its own, and whether each can be walked on.
struct Geometry {
    std::vector<float> vertices;       // nine numbers a triangle
    std::vector<unsigned char> areas;  // one a triangle, in Recast's terms
    float walkableCos = 0.7f;

    explicit Geometry(const NavMeshBuildSettings& settings);
    void Add(const NavMeshBuildSource& source);
    bool AnyWalkable() const;
    int TriangleCount() const { return static_cast<int>(areas.size()); }

private:
    void AddTriangle(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c, int area);
};

struct TileCoord {
    int x = 0, y = 0;  // along world x and world z
    auto operator<=>(const TileCoord&) const = default;
};

/// One tile's share of the triangles: those that reach into the tile or the border round it, in
/// the order of the sources. The key holds everything the tile is built from, so equal keys build
/// equal tiles.
struct TileShare {
    std::vector<int> triangles;
    std::vector<float> key;
};

/// Where a mesh's tiles lie: tile (0, 0) starts at `origin` (world x and z).
struct TileGrid {
    glm::vec2 origin{0.0f};
    float tileWidth = 0.0f;
    float border = 0.0f;  // how far past its edges a tile looks, so that tiles meet cleanly

    TileGrid(const NavMeshBuildSettings& settings, glm::vec2 origin);
    std::map<TileCoord, TileShare> Share(const Geometry& geometry) const;
};

struct DetourFree {
    void operator()(unsigned char* data) const;
};

/// A tile ready for Detour; no data when nothing in it can be walked.
struct BuiltTile {
    std::unique_ptr<unsigned char, DetourFree> data;
    int size = 0;
    int polygons = 0;
};

/// Builds one tile from its share; nothing, after logging why, when the build fails.
std::optional<BuiltTile> BuildTile(const Geometry& geometry, const TileShare& share, const TileGrid& grid,
                                   TileCoord at, const NavMeshBuildSettings& settings);

}  // namespace engine::navigation
