#pragma once

// The map's tiles and chunk kinds.

#include "game/MapGeneration/IMapGenerationService.h"

#include <boost/describe/enum.hpp>

#include <vector>

namespace game {

class TilePlaceholderView;

/// `Spawn` opens a run, `Regular` follows; `Station` is never asked for.
enum class ChunkCategoryType { Spawn = 0, Regular = 1, Station = 2 };
BOOST_DESCRIBE_ENUM(ChunkCategoryType, Spawn, Regular, Station)

/// Where a chunk's way in or out lies. A regular chunk's entrance equals the exit of the chunk
/// before it; `Any` only serves as a request.
enum class ChunkConnectionType { Left = 0, Middle = 1, Right = 2, Any = 3 };
BOOST_DESCRIBE_ENUM(ChunkConnectionType, Left, Middle, Right, Any)

struct Tile {
    game::TilePlaceholderView* TilePlaceholderView = nullptr;
    bool IsFree = true;
};

/// A chunk's grid, row-major: column x of row y is `Tiles[x + y * Width]`. Columns run along +x,
/// rows along +z.
struct TilesStateSaved {
    int Width = 0;
    int Height = 0;
    std::vector<Tile> Tiles;
};

}  // namespace game
