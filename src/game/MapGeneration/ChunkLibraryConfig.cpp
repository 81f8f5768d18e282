/*
 * Reads and writes chunk drawings, checks them against the legend and picks chunks for the map.
 * ReadAsset enforces rows of equal length, and OnAfterDeserialize rejects characters the legend
 * lacks. Initialize then indexes the loaded chunks by category, entrance and id; GetRandomChunk
 * and FindChunk search only those indexes, so they find nothing before it has run.
 */
#include "game/MapGeneration/ChunkLibraryConfig.h"

#include "engine/assets/Reflect.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"

#include <fmt/format.h>
#include <boost/describe/enum_to_string.hpp>

#include <stdexcept>

RAILHEAD_CONFIG(game::ChunkLibraryConfig);

namespace game {

namespace {

/// A kind's name as the designers wrote it in the library, for the error lines.
template <typename E>
const char* Named(E value) {
    // A value with no described enumerator prints as "?".
    return boost::describe::enum_to_string(value, "?");
}

}  // namespace

void ReadAsset(const engine::assets::DataNode& node, ChunkRows& rows, engine::assets::ReadContext& context) {
    if (!node.IsSequence() || node.Size() == 0)
        context.Fail(node, "expected the rows of a chunk, one text each");
    rows.Lines.clear();
    rows.SourceLine = node.line;
    for (std::size_t i = 0; i < node.Size(); ++i) {
        auto scope = context.Index(i);
        std::string line = engine::assets::ReadString(node.items[i], context);
        if (line.empty()) context.Fail(node.items[i], "a row of a chunk needs at least one tile");
        // Width() takes the first row's length and At() indexes the other rows by it, so a shorter
        // row would be read past its end. The first row has nothing to be compared with.
        if (!rows.Lines.empty() && line.size() != rows.Lines.front().size())
            context.Fail(node.items[i], fmt::format("this row has {} tiles where the first has {}",
                                                    line.size(), rows.Lines.front().size()));
        rows.Lines.push_back(std::move(line));
    }
}

engine::assets::DataNode WriteAsset(const ChunkRows& rows) {
    engine::assets::DataNode list;
    list.kind = engine::assets::DataNode::Kind::Sequence;
    for (const auto& line : rows.Lines) {
        auto item = engine::assets::DataNode::Scalar(line);
        // Marked as quoted because a row made of digits, such as 0010, could look like a number
        // when bare.
        item.quoted = true;
        list.items.push_back(std::move(item));
    }
    return list;
}

// Stops at the first unknown character, naming the chunk and the line where its drawing starts.
void ChunkLibraryConfig::OnAfterDeserialize() {
    for (const auto& chunk : Chunks)
        for (const auto& line : chunk.Rows.Lines)
            for (char symbol : line)
                if (!FindKind(symbol))
                    throw std::runtime_error(
                        fmt::format("chunk '{}' (line {}) uses '{}', which the legend lacks", chunk.ChunkID,
                                    chunk.Rows.SourceLine, symbol));
}

const TileKind* ChunkLibraryConfig::FindKind(char symbol) const {
    auto found = Legend.find(std::string(1, symbol));
    return found == Legend.end() ? nullptr : &found->second;
}

void ChunkLibraryConfig::Initialize() {
    // Clearing first lets a second call rebuild the look-ups without listing chunks twice.
    _byCategory.clear();
    _byId.clear();
    for (const auto& chunk : Chunks) {
        auto& category = _byCategory[chunk.ChunkCategoryType];
        auto [at, added] = category.chunks.try_emplace(chunk.EntranceType);
        // An entrance enters the order list only when its first chunk is met, so the list holds no
        // duplicates and each entry has at least one chunk.
        if (added) category.order.push_back(chunk.EntranceType);
        // The look-ups point into Chunks, so adding or removing chunks later can leave them
        // dangling until Initialize runs again.
        at->second.push_back(&chunk);
        _byId[chunk.ChunkID] = &chunk;  // a later duplicate replaces an earlier one
    }
}

const ChunkDefinition* ChunkLibraryConfig::GetRandomChunk(ChunkCategoryType category,
                                                          ChunkConnectionType entrance,
                                                          engine::Random& random) const {
    auto inCategory = _byCategory.find(category);
    if (inCategory == _byCategory.end()) {
        engine::log::Error("No chunks found for category type: {}", Named(category));
        return nullptr;
    }
    const ByEntrance& byEntrance = inCategory->second;
    if (entrance == ChunkConnectionType::Any) {
        // Each entrance present is equally likely, whatever the number of its chunks.
        int pick = random.Range(0, static_cast<int>(byEntrance.order.size()));
        // With one Left chunk and three Middle chunks, the Left one comes up half the time and
        // each Middle one a sixth of the time.
        entrance = byEntrance.order[pick];
    }
    auto candidates = byEntrance.chunks.find(entrance);
    if (candidates == byEntrance.chunks.end()) {
        engine::log::Error("No chunks found for enterance type: {} in category: {}", Named(entrance),
                           Named(category));
        return nullptr;
    }
    if (candidates->second.empty()) {
        engine::log::Error("No chunks available for enterance type: {} in category: {}", Named(entrance),
                           Named(category));
        return nullptr;
    }
    // The index is valid only because Range leaves out its upper bound; the empty list is ruled
    // out above. Chunks sharing an id are still separate candidates here, though FindChunk returns
    // just the last.
    return candidates->second[random.Range(0, static_cast<int>(candidates->second.size()))];
}

const ChunkDefinition* ChunkLibraryConfig::FindChunk(const std::string& id) const {
    auto found = _byId.find(id);
    return found == _byId.end() ? nullptr : found->second;
}

}  // namespace game
