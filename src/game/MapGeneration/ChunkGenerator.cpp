/*
 * Turns a chunk drawing into scene objects and a grid that can be queried. Build fills the grid
 * and places a blocker and any legend object per tile, then lays the ground, the row gaps and the
 * hidden floors beyond both ends. IsObstacle and Occupy afterwards read and change the same grid,
 * and both throw until Build has run.
 */
#include "game/MapGeneration/ChunkGenerator.h"

#include "engine/assets/Registry.h"
#include "engine/base/Log.h"
#include "engine/navigation/NavMeshSurface.h"
#include "engine/physics/Collider.h"
#include "engine/scene/GameObject.h"
#include "game/MapGeneration/TilePlaceholderView.h"

#include <fmt/format.h>

#include <stdexcept>
#include <utility>

RAILHEAD_COMPONENT(game::ChunkGenerator);

namespace game {

namespace {

constexpr float GroundThickness = 0.2f;

bool InGrid(const TilesStateSaved& grid, int x, int y) {
    return x >= 0 && x < grid.Width && y >= 0 && y < grid.Height;
}

}  // namespace

void ChunkGenerator::Build(const ChunkDefinition& definition, const ChunkLibraryConfig& library) {
    _chunkId = definition.ChunkID;
    _entranceType = definition.EntranceType;
    _exitType = definition.ExitType;
    _category = definition.ChunkCategoryType;

    const int width = definition.Width();
    const int height = definition.Height();
    TilesStateSaved.Width = width;
    TilesStateSaved.Height = height;
    // The vector gets its full size before the loops, so the Tile references taken there are not
    // invalidated by growth.
    TilesStateSaved.Tiles.assign(static_cast<std::size_t>(width * height), Tile{});
    _built = true;

    engine::GameObject& root = TileVisualsRoot ? *TileVisualsRoot : Owner();
    // A width of 5 gives a shift of 2 and columns at x -2 to 2; a width of 4 gives 1.5 and columns
    // at -1.5 to 1.5.
    const float leftShift = GetLeftShift(width);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const TileKind* kind = library.FindKind(definition.At(x, y));
            Tile& tile = TilesStateSaved.Tiles[static_cast<std::size_t>(x + y * width)];
            // A character without a legend entry counts as free ground and puts no object on the
            // tile.
            tile.IsFree = !kind || kind->IsFree;

            engine::GameObject& tileObject = root.AddChild(fmt::format("Tile {},{}", x, y));
            tileObject.Transform().SetLocalPosition(
                {static_cast<float>(x) - leftShift, 0.0f, static_cast<float>(y)});
            // The blocker keeps the navigation mesh off the tile while the tile is blocked.
            engine::GameObject& blocker = tileObject.AddChild("Blocker");
            auto& collider = blocker.AddComponent<engine::BoxCollider>();
            collider.center = {0.0f, 0.5f, 0.0f};
            auto& modifier = blocker.AddComponent<engine::NavMeshModifier>();
            modifier.overrideArea = true;
            modifier.area = engine::NavMesh::NotWalkable;
            auto& placeholder = tileObject.AddComponent<TilePlaceholderView>();
            placeholder.SetTileCollider(&blocker);
            // Assigned only after IsFree is set and the collider is handed over, so the
            // placeholder receives both in their final state.
            placeholder.AssignTile(tile);

            if (kind && kind->Template) kind->Template.Instantiate(tileObject);
        }
    }

    engine::GameObject& ground = Owner().AddChild("Ground");
    auto& groundCollider = ground.AddComponent<engine::BoxCollider>();
    groundCollider.size = {static_cast<float>(width), GroundThickness, static_cast<float>(height)};
    // The box's top lies at y 0. For 10 rows its centre is at z 4.5, so it covers -0.5 to 9.5,
    // half a tile beyond the first and last row centres.
    groundCollider.center = {0.0f, -GroundThickness * 0.5f, static_cast<float>(height) * 0.5f - 0.5f};
    const float length = static_cast<float>(height);
    if (Plane) {
        Plane->Transform().SetLocalPosition({0.0f, 0.0f, length * 0.5f - 0.5f});
        Plane->Transform().SetLocalScale({static_cast<float>(width), 1.0f, length});
    }
    // The sand between the rows, across the strip, the last gap on the seam with the next chunk,
    // whose first row then needs none before it. The gaps along the strip are the ground's own.
    if (RowGap) {
        for (int row = 1; row <= height; ++row) {
            engine::GameObject& gap = RowGap.Instantiate(Owner());
            gap.SetName(fmt::format("Row gap {}", row));
            // Row centres sit on whole numbers, so gap 1 at z 0.5 falls between rows 0 and 1; in a
            // chunk of 10 rows, gap 10 at 9.5 is the seam.
            gap.Transform().SetLocalPosition({0.0f, 0.0f, static_cast<float>(row) - 0.5f});
            gap.Transform().SetLocalScale({static_cast<float>(width), 1.0f, 1.0f});
        }
    }
    // Half a chunk beyond each end: the chunk's rows run from -0.5 to its length less 0.5.
    for (auto [floor, middle] :
         {std::pair{GroundBehind, -0.5f - length * 0.25f}, std::pair{GroundAhead, length * 1.25f - 0.5f}}) {
        if (!floor) continue;
        // For a length of 10 the floors are 5 long: the near one is centred at -3 and covers -5.5
        // to -0.5, the far one is centred at 12 and covers 9.5 to 14.5.
        floor->Transform().SetLocalPosition({0.0f, 0.0f, middle});
        floor->Transform().SetLocalScale({static_cast<float>(width), 1.0f, length * 0.5f});
        floor->SetActive(false);
    }
}

void ChunkGenerator::ShowGroundBeyond(bool behind, bool ahead) {
    if (GroundBehind) GroundBehind->SetActive(behind);
    if (GroundAhead) GroundAhead->SetActive(ahead);
}

bool ChunkGenerator::IsObstacle(int x, int y) const {
    // A grid that was never built is 0 by 0, so without this check each query would quietly answer
    // "blocked".
    if (!_built) throw std::logic_error("TilesStateSaved is null or not generated");
    if (!InGrid(TilesStateSaved, x, y)) {
        engine::log::Debug("Coordinates out of range: x={}, y={}", x, y);
        return true;
    }
    return !TilesStateSaved.Tiles[static_cast<std::size_t>(x + y * TilesStateSaved.Width)].IsFree;
}

void ChunkGenerator::Occupy(int x, int y) {
    if (!_built) throw std::logic_error("TilesStateSaved is null or not generated");
    if (!InGrid(TilesStateSaved, x, y)) {
        engine::log::Debug("Coordinates out of range: x={}, y={}", x, y);
        return;
    }
    // Only the grid flag changes here, which later IsObstacle calls see; the tile's blocker object
    // is not touched by this method.
    TilesStateSaved.Tiles[static_cast<std::size_t>(x + y * TilesStateSaved.Width)].IsFree = false;
}

}  // namespace game
