#pragma once

// One chunk of the map, built from its template.

#include "engine/assets/Assets.h"
#include "engine/scene/Component.h"
#include "game/MapGeneration/ChunkLibraryConfig.h"
#include "game/MapGeneration/ChunkTypes.h"

#include <boost/describe/class.hpp>

#include <string>

namespace engine {
class GameObject;
}

namespace game {

/// The root of a placed chunk: its grid of free and blocked tiles and the objects on them. The
/// chunk's origin is the centre of its row 0, its columns centred on it.
class ChunkGenerator final : public engine::Component {
public:
    /// Lays out the chunk from its drawing: one tile placeholder per tile (with the collider that
    /// blocks it), the objects the legend puts on the tiles, and the walkable ground under all.
    void Build(const ChunkDefinition& definition, const ChunkLibraryConfig& library);

    /// Shows the sand floor beyond the chunk's near end (`behind`) and beyond its far end
    /// (`ahead`): the map shows them only where no chunk lies on that side.
    void ShowGroundBeyond(bool behind, bool ahead);
    /// Whether column x of row y is blocked; everything outside the grid counts as blocked.
    bool IsObstacle(int x, int y) const;
    /// Marks a tile of the grid taken; outside the grid nothing happens.
    void Occupy(int x, int y);

    const std::string& ChunkID() const { return _chunkId; }
    ChunkConnectionType EntranceType() const { return _entranceType; }
    ChunkConnectionType ExitType() const { return _exitType; }
    game::ChunkCategoryType ChunkCategoryType() const { return _category; }
    int Width() const { return TilesStateSaved.Width; }
    int Height() const { return TilesStateSaved.Height; }
    int HeightInBlocks() const { return Height(); }
    /// The x offset from a chunk's centre line to the centre of its column 0, negated.
    static float GetLeftShift(int width) { return static_cast<float>(width) * 0.5f - 0.5f; }

    game::TilesStateSaved TilesStateSaved;

private:
    /// Where the tiles go; the chunk's own object when not set.
    engine::GameObject* TileVisualsRoot = nullptr;
    /// A ground object that is scaled to the chunk's size, if the template has one.
    engine::GameObject* Plane = nullptr;
    /// Floors half a chunk long beyond its near and its far end, scaled like `Plane`, if the
    /// template has them; hidden until the map shows them.
    engine::GameObject* GroundBehind = nullptr;
    engine::GameObject* GroundAhead = nullptr;
    /// A gap of sand across the strip, laid beyond each row, if the template names one.
    engine::TemplateRef RowGap;

    std::string _chunkId;
    ChunkConnectionType _entranceType = ChunkConnectionType::Middle;
    ChunkConnectionType _exitType = ChunkConnectionType::Middle;
    game::ChunkCategoryType _category = game::ChunkCategoryType::Regular;
    bool _built = false;

    BOOST_DESCRIBE_CLASS(ChunkGenerator, (), (), (),
                         (TileVisualsRoot, Plane, GroundBehind, GroundAhead, RowGap))
};

}  // namespace game
