#pragma once

// The chunk templates of the map, drawn as rows of tiles, and the library that picks them.

#include "engine/assets/Assets.h"
#include "game/MapGeneration/ChunkTypes.h"

#include <boost/describe/class.hpp>

#include <map>
#include <string>
#include <vector>

namespace engine {
class Random;
}

namespace game {

/// A chunk's tiles, drawn as rows of characters with the far end on top: the last line is the
/// chunk's row 0, the one the train enters first. Every line has the same length, the chunk's
/// width; what each character stands for is the library's `Legend`.
struct ChunkRows {
    std::vector<std::string> Lines;
    int SourceLine = 0;  // where the drawing starts in its file, for messages
};
void ReadAsset(const engine::assets::DataNode& node, ChunkRows& rows, engine::assets::ReadContext& context);
engine::assets::DataNode WriteAsset(const ChunkRows& rows);

/// One chunk of the designers' library.
struct ChunkDefinition {
    std::string ChunkID;
    game::ChunkCategoryType ChunkCategoryType = game::ChunkCategoryType::Regular;
    ChunkConnectionType EntranceType = ChunkConnectionType::Middle;
    ChunkConnectionType ExitType = ChunkConnectionType::Middle;
    ChunkRows Rows;

    int Width() const { return Rows.Lines.empty() ? 0 : static_cast<int>(Rows.Lines.front().size()); }
    int Height() const { return static_cast<int>(Rows.Lines.size()); }
    /// The character at column x of row y (row 0 is the last line).
    char At(int x, int y) const { return Rows.Lines[Rows.Lines.size() - 1 - y][x]; }
};
BOOST_DESCRIBE_STRUCT(ChunkDefinition, (), (ChunkID, ChunkCategoryType, EntranceType, ExitType, Rows))

/// What a character of a drawing puts on its tile: whether the tile is free for track, and the
/// object standing on it (a rock, a tree, a crystal), if any.
struct TileKind {
    bool IsFree = true;
    engine::TemplateRef Template;
};
BOOST_DESCRIBE_STRUCT(TileKind, (), (IsFree, Template))

/// Every chunk a run can be made of, loaded by the name "ChunkLibraryConfig".
class ChunkLibraryConfig {
public:
    /// The template every chunk is made from: a root carrying a `ChunkGenerator`.
    engine::TemplateRef ChunkTemplate;
    /// Character of a drawing to what stands on its tile.
    std::map<std::string, TileKind> Legend;
    std::vector<ChunkDefinition> Chunks;

    /// Builds the look-ups; called once when the run starts.
    void Initialize();
    /// One chunk of that category whose entrance is `entrance`, drawn with `random`. For `Any`,
    /// each entrance present in the category is equally likely first. None (and an error line) when
    /// the library holds no such chunk.
    const ChunkDefinition* GetRandomChunk(ChunkCategoryType category, ChunkConnectionType entrance,
                                          engine::Random& random) const;
    const ChunkDefinition* FindChunk(const std::string& id) const;
    const TileKind* FindKind(char symbol) const;

    /// Checks that every drawing uses only characters of the legend.
    void OnAfterDeserialize();

private:
    struct ByEntrance {
        std::vector<ChunkConnectionType> order;  // entrances in the order they first occur
        std::map<ChunkConnectionType, std::vector<const ChunkDefinition*>> chunks;
    };
    std::map<ChunkCategoryType, ByEntrance> _byCategory;
    std::map<std::string, const ChunkDefinition*> _byId;

    BOOST_DESCRIBE_CLASS(ChunkLibraryConfig, (), (ChunkTemplate, Legend, Chunks), (), ())
};

}  // namespace game
