#pragma once

// The map laid out ahead of the train, chunk by chunk, and its queries.

#include "engine/di/Lifecycle.h"
#include "engine/scene/Object.h"
#include "game/MapGeneration/ChunkTypes.h"
#include "game/MapGeneration/IMapGenerationService.h"

#include <boost/describe/class.hpp>
#include <glm/glm.hpp>

#include <vector>

namespace engine {
class GameObject;
class World;
}  // namespace engine

namespace game {

class ChunkGenerator;
class ChunkLibraryConfig;
struct ChunkDefinition;
class IRailVehicleSpawnerService;
class IRailVehicleSpeedService;
class MapGenerationEntryPoint;

/// Lays the run's ground out chunk by chunk ahead of the train: three chunks at the start, one more
/// whenever a query comes within `GrowDistance` rows of the far end, and old chunks removed once
/// the whole train and the track ahead of it have passed them (at least `MinChunksKept` stay). The navigation
/// mesh is rebuilt after every addition, within the query that caused it.
class MapGenerationService final : public IMapGenerationService, public engine::IInitializable {
public:
    static constexpr float GrowDistance = 30.0f;
    static constexpr std::size_t MinChunksKept = 5;

    MapGenerationService(ChunkLibraryConfig& library, MapGenerationEntryPoint& entryPoint,
                         IRailVehicleSpawnerService& spawner, IRailVehicleSpeedService& speed,
                         engine::World& world);

    void Initialize() override;

    bool IsObstacleAtPosition(const glm::vec3& position) override;
    void OccupyTileAtPosition(const glm::vec3& position) override;
    int GetZCoordinate(const glm::vec3& position) const override;
    bool WasBuildOnFinishLine(const glm::vec3& position) override;

    /// The placed chunks, oldest first.
    std::vector<ChunkGenerator*> SpawnedChunks() const;
    /// Rows placed since the start of the run; never lowered.
    int TotalHeight() const { return _totalHeight; }
    /// Rows of the chunks removed so far.
    int TotalSkippedHeight() const { return _totalSkippedHeight; }
    engine::GameObject* FinishLine() const { return _finishLine.Get(); }

private:
    struct Location {
        ChunkGenerator* chunk = nullptr;  // null past the far end
        int column = 0;
        int row = 0;      // within the chunk
        int skipped = 0;  // rows before the chunk (or before the far end)
    };

    void SpawnStartingChunk();
    ChunkGenerator* SpawnNext(ChunkConnectionType connection);
    ChunkGenerator* Place(const ChunkDefinition& definition, float z);
    void UpdateMap(const glm::vec3& requested);
    void TryDespawnChunks();
    /// Only the first and the last chunk show the floor beyond the map's ends.
    void ShowMapEnds();
    void RebuildNavigation();
    Location Locate(const glm::vec3& position) const;

    ChunkLibraryConfig& _library;
    MapGenerationEntryPoint& _entryPoint;
    IRailVehicleSpawnerService& _spawner;
    IRailVehicleSpeedService& _speed;
    engine::World& _world;

    struct PlacedChunk {
        engine::Handle<ChunkGenerator> chunk;
        int height = 0;  // kept, so the rows count right even when the chunk has gone
        ChunkConnectionType exit = ChunkConnectionType::Middle;
    };
    std::vector<PlacedChunk> _spawnedChunks;
    engine::Handle<engine::GameObject> _finishLine;
    int _totalHeight = 0;
    int _totalSkippedHeight = 0;
    int _chunksPlaced = 0;  // since the start, removed ones included: names each chunk in order
    glm::vec3 _worldStartPosition{0.0f};

    BOOST_DESCRIBE_CLASS(MapGenerationService, (IMapGenerationService, engine::IInitializable), (), (), ())
};

}  // namespace game
