#include "game/MapGeneration/ChunkGenerator.h"
#include "game/Workers/WorkerView.h"
#include "game/WorldFixture.h"

#include <algorithm>
#include <utility>

namespace {

using game::RailDirectionOptions;
using worldtest::WorldFixture;

// A long run over the shipped chunks: the player keeps the track a few pieces ahead of the train,
// straight where it can, while workers mine and chunks behind the train are removed under them.
struct WorldRun : WorldFixture {
    void SetUp() override {
        chunkLibrary = "ChunkLibraryConfig";
        maxDistance = 1000;
        stats[game::StatAggregatorId::RailVehicleSpeed].Set(2.0);
        stats[game::StatAggregatorId::MiningWorkerSpeed].Set(3.0);
        stats[game::StatAggregatorId::MiningWorkerAttack].Set(1.0);
        stats[game::StatAggregatorId::MiningWorkerCapacity].Set(3.0);
        Start();
        stats[game::StatAggregatorId::MiningWorkerCount].Set(4);
    }

    /// How good a piece the chosen way is: ahead is better than sideways, and the more ways on from
    /// its end, the better (looking two pieces on).
    int Score(glm::vec3 position, glm::vec3 forward, int depth) {
        const glm::vec3 right(forward.z, 0.0f, -forward.x);
        int best = -1;
        for (glm::vec3 heading : {forward, -right, right}) {
            const glm::vec3 next = position + heading;
            if (Map().IsObstacleAtPosition(next)) continue;
            const int here = (heading.z > 0.5f ? 4 : 0) + (heading.z < -0.5f ? -8 : 0) + 1;
            best = std::max(best, here + (depth > 0 ? Score(next, heading, depth - 1) : 0));
        }
        return best;
    }

    /// One frame of a player who keeps eight pieces ahead of the engine.
    void Play() {
        auto& allowance = stats[game::StatAggregatorId::RailPieceCount];
        if (Prompt().IsShown()) {
            const auto& end = Track().GetLastPiece()->Transform();
            const glm::vec3 forward = glm::round(end.Forward()), right = glm::round(end.Right());
            RailDirectionOptions choice = RailDirectionOptions::Straight;
            int best = -1000;
            for (auto [direction, heading] : {std::pair{RailDirectionOptions::Straight, forward},
                                              {RailDirectionOptions::Left, -right},
                                              {RailDirectionOptions::Right, right}}) {
                if (!Prompt().IsOffered(direction)) continue;
                const int score = (heading.z > 0.5f ? 4 : 0) + (heading.z < -0.5f ? -8 : 0) +
                                  Score(end.Position() + heading, heading, 2);
                if (score > best) {
                    best = score;
                    choice = direction;
                }
            }
            Prompt().Press(choice);
        } else if (Track().GetLastPieceIndex() - Train().GetCurrentRailIndex() < 8) {
            allowance.Set(allowance.CachedValue() + 1);
        }
        world.Frame(1.0 / 60);
    }
};

TEST_F(WorldRun, ChunksGoUnderWorkingWorkersAndTheRunStaysClean) {
    for (int frame = 0; frame < 60 * 60 && progression.died == 0; ++frame) Play();
    EXPECT_EQ(progression.died, 0);
    EXPECT_GT(Map().TotalSkippedHeight(), 30);
    EXPECT_GE(Map().SpawnedChunks().size(), 5u);
    EXPECT_GT(wallet.balances["Stones"], 0.0);
    ASSERT_EQ(Workers().Workers().size(), 4u);
    for (auto* worker : Workers().Workers()) {
        EXPECT_TRUE(worker->IsOnNavMesh());
        EXPECT_LT(glm::distance(worker->Position(), EnginePosition()), 20.0f);
    }
    // The distance the run measures counts on across removed chunks.
    EXPECT_EQ(Map().GetZCoordinate(EnginePosition()), static_cast<int>(std::nearbyint(EnginePosition().z)));
    EXPECT_EQ(engine::log::ErrorCount(), 0u);
}

}  // namespace
