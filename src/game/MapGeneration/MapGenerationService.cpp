/*
 * Lays chunks end to end along z and answers tile queries by world position. Initialize places the
 * spawn chunk, up to two regular ones and the finish line; after that the map grows only through
 * IsObstacleAtPosition and OccupyTileAtPosition, which run UpdateMap before they look a tile up.
 * So a query can destroy old chunks, add one and rebuild the navigation mesh. The list of placed
 * chunks and the two row totals change together: the heights in the list plus the skipped rows
 * equal the total height.
 */
#include "game/MapGeneration/MapGenerationService.h"

#include "engine/base/Log.h"
#include "engine/navigation/NavMeshSurface.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "game/MapGeneration/ChunkGenerator.h"
#include "game/MapGeneration/ChunkLibraryConfig.h"
#include "game/MapGeneration/MapGenerationEntryPoint.h"
#include "game/RailVehicles/IRailVehicleSpawnerService.h"
#include "game/RailVehicles/IRailVehicleSpeedService.h"

#include <fmt/format.h>

#include <cmath>
#include <optional>

namespace game {

namespace {

/// The nearest integer, a half going to the even neighbour.
int RoundHalfEven(double value) { return static_cast<int>(std::nearbyint(value)); }

std::string Describe(const glm::vec3& v) { return fmt::format("({:.2f}, {:.2f}, {:.2f})", v.x, v.y, v.z); }

}  // namespace

MapGenerationService::MapGenerationService(ChunkLibraryConfig& library, MapGenerationEntryPoint& entryPoint,
                                           IRailVehicleSpawnerService& spawner,
                                           IRailVehicleSpeedService& speed, engine::World& world)
    : _library(library), _entryPoint(entryPoint), _spawner(spawner), _speed(speed), _world(world) {}

void MapGenerationService::Initialize() {
    _library.Initialize();
    const glm::vec3 start =
        _entryPoint.StartingPoint ? _entryPoint.StartingPoint->Position() : glm::vec3(0.0f);
    // Locate counts columns from here, so column 0 lies the left shift away from the starting
    // point. With a shift of 5 and a start at x 0, the origin is x -5 and world x -2 is column 3.
    _worldStartPosition =
        start + glm::vec3(-1.0f, 0.0f, 0.0f) * ChunkGenerator::GetLeftShift(_entryPoint.WidthInBlocs);

    SpawnStartingChunk();

    if (_entryPoint.FinishLineTemplate) {
        engine::GameObject& finish = _entryPoint.FinishLineTemplate.Instantiate(_entryPoint.Owner());
        const float finishRow =
            static_cast<float>(_speed.GetMaxDistance() + MapGenerationConstants::SkipStartChunk);
        finish.Transform().SetPosition(start + glm::vec3(0.0f, 0.0f, 1.0f) * finishRow +
                                       _entryPoint.FinishVisualOffset);
        finish.Transform().SetRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
        _finishLine = finish;
    }
}

void MapGenerationService::SpawnStartingChunk() {
    const ChunkDefinition* first =
        _library.GetRandomChunk(ChunkCategoryType::Spawn, ChunkConnectionType::Any, _world.Random());
    if (!first) return;
    const glm::vec3 start =
        _entryPoint.StartingPoint ? _entryPoint.StartingPoint->Position() : glm::vec3(0.0f);
    Place(*first, start.z);
    // The list cannot be empty here, as Place has just added the first chunk. Each further chunk
    // is drawn to fit the exit of the one before it, and the mesh is built once for all of them.
    for (int i = 0; i < 2; ++i)
        if (!SpawnNext(_spawnedChunks.back().exit)) break;
    RebuildNavigation();
}

// Returns null and leaves the map as it was when the library has no regular chunk for this
// connection. The total height includes removed chunks, so the new one lands at the far end even
// after old ones have gone: after 12 and 10 rows it starts 22 past the starting point.
ChunkGenerator* MapGenerationService::SpawnNext(ChunkConnectionType connection) {
    const ChunkDefinition* next =
        _library.GetRandomChunk(ChunkCategoryType::Regular, connection, _world.Random());
    if (!next) return nullptr;
    const glm::vec3 start =
        _entryPoint.StartingPoint ? _entryPoint.StartingPoint->Position() : glm::vec3(0.0f);
    return Place(*next, start.z + static_cast<float>(_totalHeight));
}

ChunkGenerator* MapGenerationService::Place(const ChunkDefinition& definition, float z) {
    engine::GameObject& object = _library.ChunkTemplate.Instantiate(_entryPoint.Owner());
    object.SetName(fmt::format("Chunk {} ({})", _chunksPlaced++, definition.ChunkID));
    const glm::vec3 start =
        _entryPoint.StartingPoint ? _entryPoint.StartingPoint->Position() : glm::vec3(0.0f);
    object.Transform().SetPosition({start.x, start.y, z});
    object.Transform().SetRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    auto* chunk = object.GetComponent<ChunkGenerator>();
    if (!chunk) chunk = &object.AddComponent<ChunkGenerator>();
    chunk->Build(definition, _library);
    // Height and exit are copied, so later row counts and the next draw need neither the
    // definition nor a living chunk.
    _spawnedChunks.push_back({chunk, definition.Height(), definition.ExitType});
    _totalHeight += definition.Height();
    // Has to follow the push: the chunk that was last until now must stop showing the floor beyond
    // it.
    ShowMapEnds();
    return chunk;
}

void MapGenerationService::ShowMapEnds() {
    for (std::size_t i = 0; i < _spawnedChunks.size(); ++i)
        if (auto* chunk = _spawnedChunks[i].chunk.Get())
            chunk->ShowGroundBeyond(i == 0, i + 1 == _spawnedChunks.size());
}

void MapGenerationService::UpdateMap(const glm::vec3& requested) {
    // Exactly GrowDistance rows still count as near: with 60 rows placed, z 29 leaves 31 and
    // returns, while z 30 goes on. One call adds one chunk at most.
    if (static_cast<float>(_totalHeight) - requested.z > GrowDistance) return;
    if (_spawnedChunks.empty()) return;  // the library had no spawn chunk: there is nothing to follow
    TryDespawnChunks();
    // The list is still not empty after the removal, which never takes it below MinChunksKept.
    if (SpawnNext(_spawnedChunks.back().exit)) RebuildNavigation();
}

void MapGenerationService::TryDespawnChunks() {
    engine::GameObject* engineObject = _spawner.GetTrainTransform();
    if (!engineObject) return;
    // Not only the engine: the wagons behind it and the track it has still to ride, which may
    // turn back down the map, keep the ground under them.
    const float trainZ = _spawner.GetLowestZAhead();
    std::optional<float> removedUpTo;
    const std::size_t kept = _spawnedChunks.size();
    // Removal runs from the oldest chunk and stops at the first one still needed, so the skipped
    // rows are exactly those before the front of the list.
    while (_spawnedChunks.size() > MinChunksKept) {
        PlacedChunk& oldest = _spawnedChunks.front();
        ChunkGenerator* chunk = oldest.chunk.Get();
        // A chunk whose object has already gone has no position to test; its entry is dropped and
        // its rows are still counted.
        if (chunk) {
            const float farEdge = chunk->Transform().Position().z + static_cast<float>(oldest.height);
            // A chunk at z 20 with 12 rows ends at 32: it stays while the lowest z is 31 and goes
            // at 32.
            if (farEdge > trainZ) break;
            chunk->Owner().Destroy();
            removedUpTo = farEdge;
        }
        // The height must be read before the erase, which ends the life of the entry that `oldest`
        // refers to.
        _totalSkippedHeight += oldest.height;
        _spawnedChunks.erase(_spawnedChunks.begin());
    }
    if (removedUpTo) _spawner.PutAwayTrackBelow(*removedUpTo);  // the track that lay on that ground
    // The new first chunk has to show the floor behind it, even if no chunk is added afterwards.
    if (_spawnedChunks.size() != kept) ShowMapEnds();
}

void MapGenerationService::RebuildNavigation() {
    if (_entryPoint.NavigationSurface) _entryPoint.NavigationSurface->BuildNavMesh();
}

// Walks the chunks from the oldest, adding up heights until the row falls inside one. With 12 rows
// skipped and chunks of 10 and 8, row 25 is not below 22 but is below 30, so it is row 3 of the
// second chunk.
MapGenerationService::Location MapGenerationService::Locate(const glm::vec3& position) const {
    const double x = static_cast<double>(position.x) - static_cast<double>(_worldStartPosition.x);
    const double z = static_cast<double>(position.z) - static_cast<double>(_worldStartPosition.z);
    Location location;
    location.column = RoundHalfEven(x);
    int skipped = _totalSkippedHeight;
    const int globalRow = RoundHalfEven(z);
    for (const auto& placed : _spawnedChunks) {
        // A position behind the oldest chunk still picks that chunk, with a negative row: row 9
        // with 12 skipped gives -3.
        if (globalRow < skipped + placed.height) {
            location.chunk = placed.chunk.Get();
            break;
        }
        skipped += placed.height;
    }
    location.skipped = skipped;
    location.row = RoundHalfEven(z - skipped);
    return location;
}

bool MapGenerationService::IsObstacleAtPosition(const glm::vec3& position) {
    // Must come before Locate: the update may destroy chunks and change the skipped rows, which
    // would leave an earlier result stale.
    UpdateMap(position);
    Location at = Locate(position);
    if (!at.chunk) return true;  // no tile lies there: past the far end, or the chunk has gone
    engine::log::Debug("Checking position {} in chunk {} at local x:{} z:{}", Describe(position),
                       at.chunk->ChunkID(), at.column, at.row);
    return at.chunk->IsObstacle(at.column, at.row);
}

void MapGenerationService::OccupyTileAtPosition(const glm::vec3& position) {
    UpdateMap(position);
    Location at = Locate(position);
    // With no chunk there the request is dropped, whereas IsObstacleAtPosition reports such a
    // place as blocked.
    if (!at.chunk) return;
    engine::log::Debug("Occupying position {} in chunk {} at local x:{} z:{}", Describe(position),
                       at.chunk->ChunkID(), at.column, at.row);
    at.chunk->Occupy(at.column, at.row);
}

// The row counted from the map's start, whichever chunk it falls in, and past the far end too.
// Being const, it never grows the map.
int MapGenerationService::GetZCoordinate(const glm::vec3& position) const {
    Location at = Locate(position);
    return at.skipped + at.row;
}

bool MapGenerationService::WasBuildOnFinishLine(const glm::vec3& position) {
    const int finishRow = _speed.GetMaxDistance() + MapGenerationConstants::SkipStartChunk;
    return position.z >= static_cast<float>(finishRow);
}

std::vector<ChunkGenerator*> MapGenerationService::SpawnedChunks() const {
    std::vector<ChunkGenerator*> chunks;
    for (const auto& placed : _spawnedChunks)
        if (auto* chunk = placed.chunk.Get()) chunks.push_back(chunk);
    return chunks;
}

}  // namespace game
