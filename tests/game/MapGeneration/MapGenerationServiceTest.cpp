#include "game/MapGeneration/ChunkGenerator.h"
#include "game/MapGeneration/TilePlaceholderView.h"
#include "game/WorldFixture.h"

namespace {

using worldtest::WorldFixture;

struct MapFixture : WorldFixture {
    void SetUp() override {
        stats[game::StatAggregatorId::RailVehicleSpeed].Set(0.0);  // the engine stays at row 4
        Start();
    }
    void GrowOnce() {
        Map().IsObstacleAtPosition({0.0f, 0.0f, static_cast<float>(Map().TotalHeight()) - 30.0f});
    }
    game::CampaignRailVehicleSpawnerService& Spawner() {
        return container.Resolve<game::CampaignRailVehicleSpawnerService>();
    }
    /// Carries the whole train and its track up the map, so that the rearmost of them is at `z`.
    void MoveTrainTo(float z) {
        const glm::vec3 by(0.0f, 0.0f, z - Spawner().GetLowestZAhead());
        for (const auto& part : Train().VehicleParts())
            part.Get()->Transform().SetPosition(part.Get()->Transform().Position() + by);
        for (auto* piece : Track().GetAllPieces())
            piece->Transform().SetPosition(piece->Transform().Position() + by);
    }
};

TEST_F(MapFixture, ARunStartsWithThreeChunksAndEveryChunkEntersWhereTheLastLeft) {
    auto chunks = Map().SpawnedChunks();
    ASSERT_EQ(chunks.size(), 3u);
    EXPECT_EQ(chunks[0]->ChunkCategoryType(), game::ChunkCategoryType::Spawn);
    EXPECT_EQ(Map().TotalHeight(), 40);
    EXPECT_TRUE(navMesh.HasMesh());

    for (int i = 0; i < 20; ++i) GrowOnce();
    chunks = Map().SpawnedChunks();
    ASSERT_EQ(chunks.size(), 23u);  // the engine has left no chunk behind, so none goes
    bool sawLeft = false;
    for (std::size_t i = 1; i < chunks.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(chunks[i]->ChunkCategoryType(), game::ChunkCategoryType::Regular);
        EXPECT_EQ(chunks[i]->EntranceType(), chunks[i - 1]->ExitType());
        EXPECT_FLOAT_EQ(chunks[i]->Transform().Position().z, chunks[i - 1]->Transform().Position().z +
                                                                 static_cast<float>(chunks[i - 1]->Height()));
        sawLeft = sawLeft || chunks[i]->ExitType() == game::ChunkConnectionType::Left;
    }
    EXPECT_TRUE(sawLeft);
    EXPECT_EQ(engine::log::ErrorCount(), 0u);
}

TEST_F(MapFixture, AQueryGrowsTheMapOnlyWithinThirtyRowsOfTheFarEnd) {
    struct Case {
        float rowsBeforeFarEnd;
        int chunksAdded;
    };
    for (auto [before, added] : {Case{30.5f, 0}, {30.0f, 1}, {12.0f, 1}, {-3.0f, 1}}) {
        SCOPED_TRACE(before);
        const auto count = Map().SpawnedChunks().size();
        Map().IsObstacleAtPosition({0.0f, 0.0f, static_cast<float>(Map().TotalHeight()) - before});
        EXPECT_EQ(Map().SpawnedChunks().size(), count + static_cast<std::size_t>(added));
    }
    const auto count = Map().SpawnedChunks().size();
    const int far = Map().TotalHeight();
    EXPECT_EQ(Map().GetZCoordinate({0.0f, 0.0f, static_cast<float>(far + 40)}), far + 40);
    EXPECT_EQ(Map().SpawnedChunks().size(), count);  // counting rows never grows the map
}

TEST_F(MapFixture, OldChunksGoOnlyOnceTheTrainHasPassedThemAndFiveAlwaysStay) {
    MoveTrainTo(1000.0f);
    GrowOnce();
    GrowOnce();
    EXPECT_EQ(Map().SpawnedChunks().size(), 5u);  // with five or fewer nothing goes
    EXPECT_EQ(Map().TotalSkippedHeight(), 0);

    MoveTrainTo(19.9f);  // the last wagon still inside the spawn chunk, whose far edge is at 20
    GrowOnce();
    EXPECT_EQ(Map().SpawnedChunks().size(), 6u);
    GrowOnce();
    ASSERT_EQ(Map().SpawnedChunks().size(), 7u);
    EXPECT_EQ(Map().TotalSkippedHeight(), 0);

    MoveTrainTo(20.0f);
    GrowOnce();  // the spawn chunk goes, then one more comes: six remain after the pass
    EXPECT_EQ(Map().TotalSkippedHeight(), 20);
    EXPECT_EQ(Map().SpawnedChunks().size(), 7u);
    EXPECT_EQ(Map().SpawnedChunks().front()->ChunkID(), "Plain");

    // The queries still speak of global rows: the first regular chunk starts at row 20.
    EXPECT_TRUE(Map().IsObstacleAtPosition({-5.0f, 0.0f, 20.0f}));  // its rock at column 0, row 0
    EXPECT_TRUE(Map().IsObstacleAtPosition({-1.0f, 0.0f, 21.0f}));  // and at column 4, row 1
    EXPECT_FALSE(Map().IsObstacleAtPosition({0.0f, 0.0f, 21.0f}));
    EXPECT_TRUE(Map().IsObstacleAtPosition({4.0f, 0.0f, 4.0f}));  // the removed chunk's tiles are gone
    EXPECT_TRUE(Map().IsObstacleAtPosition({0.0f, 0.0f, 19.0f}));
    EXPECT_EQ(Map().GetZCoordinate({0.0f, 0.0f, 25.0f}), 25);
}

TEST_F(MapFixture, AChunkStaysWhileTheWagonsOrTheTrackAheadStillLieOnIt) {
    for (int i = 0; i < 4; ++i) GrowOnce();
    ASSERT_EQ(Map().SpawnedChunks().size(), 7u);

    // The engine is past the spawn chunk's far edge, the wagons behind it are not.
    MoveTrainTo(19.0f);
    ASSERT_GT(EnginePosition().z, 20.0f);
    GrowOnce();
    EXPECT_EQ(Map().TotalSkippedHeight(), 0);

    // The whole train is past it, but the track turns back down into it.
    MoveTrainTo(20.0f);
    auto* end = Track().GetLastPiece();
    end->Transform().SetPosition({0.0f, 0.0f, 12.0f});
    GrowOnce();
    EXPECT_EQ(Map().TotalSkippedHeight(), 0);

    end->Transform().SetPosition({0.0f, 0.0f, 30.0f});
    GrowOnce();
    EXPECT_EQ(Map().TotalSkippedHeight(), 20);
    EXPECT_EQ(engine::log::ErrorCount(), 0u);
}

TEST_F(MapFixture, TrackBehindTheTrainIsPutAwayWithTheGroundUnderIt) {
    for (int i = 0; i < 4; ++i) GrowOnce();
    for (int i = 0; i < 12; ++i) Builder().BuildRailPiece(game::RailDirectionOptions::Straight);
    stats[game::StatAggregatorId::RailVehicleSpeed].Set(10.0);
    while (Train().GetCurrentRailIndex() < 10) world.Frame(1.0 / 60);
    stats[game::StatAggregatorId::RailVehicleSpeed].Set(0.0);
    MoveTrainTo(20.0f);
    // The oldest pieces lie behind the rearmost wagon: two on the spawn chunk, one turned back up
    // beside the way ahead.
    const auto pieces = Track().GetAllPieces();
    const int behind =
        Train().GetCurrentRailIndex() - game::CampaignRailVehicleSpawnerService::WagonCount - 1;
    ASSERT_GE(behind, 3);
    pieces[0]->Transform().SetPosition({0.0f, 0.0f, 5.0f});
    pieces[1]->Transform().SetPosition({0.0f, 0.0f, 25.0f});
    pieces[2]->Transform().SetPosition({0.0f, 0.0f, 18.0f});
    GrowOnce();
    ASSERT_EQ(Map().TotalSkippedHeight(), 20) << "the spawn chunk has gone";
    EXPECT_FALSE(pieces[0]->Owner().ActiveSelf());
    EXPECT_TRUE(pieces[1]->Owner().ActiveSelf()) << "its ground is still there";
    EXPECT_FALSE(pieces[2]->Owner().ActiveSelf());
    for (std::size_t i = static_cast<std::size_t>(behind); i < pieces.size(); ++i)
        EXPECT_TRUE(pieces[i]->Owner().ActiveSelf()) << "the train still reads piece " << i;
}

TEST_F(MapFixture, OnlyTheEndsOfTheMapShowTheFloorBeyondThem) {
    // Which chunks show their floor behind and ahead, from the first chunk up.
    auto ends = [&] {
        std::vector<std::pair<bool, bool>> shown;
        for (auto* chunk : Map().SpawnedChunks())
            shown.emplace_back(chunk->Owner().FindChild("GroundBehind")->ActiveSelf(),
                               chunk->Owner().FindChild("GroundAhead")->ActiveSelf());
        return shown;
    };
    using Shown = std::vector<std::pair<bool, bool>>;
    EXPECT_EQ(ends(), (Shown{{true, false}, {false, false}, {false, true}}));
    for (int i = 0; i < 3; ++i) GrowOnce();
    EXPECT_EQ(
        ends(),
        (Shown{
            {true, false}, {false, false}, {false, false}, {false, false}, {false, false}, {false, true}}));
    MoveTrainTo(20.0f);  // past the spawn chunk, which goes as the next one comes
    GrowOnce();
    EXPECT_EQ(
        ends(),
        (Shown{
            {true, false}, {false, false}, {false, false}, {false, false}, {false, false}, {false, true}}));
    EXPECT_EQ(Map().TotalSkippedHeight(), 20);

    // Half a chunk long, beyond the ends of the rows, which run from -0.5 to the length less 0.5.
    auto* first = Map().SpawnedChunks().front();
    const float length = static_cast<float>(first->Height());
    const auto& behind = first->Owner().FindChild("GroundBehind")->Transform();
    EXPECT_FLOAT_EQ(behind.LocalPosition().z, -0.5f - length * 0.25f);
    EXPECT_FLOAT_EQ(behind.LocalScale().z, length * 0.5f);
    EXPECT_FLOAT_EQ(first->Owner().FindChild("GroundAhead")->Transform().LocalPosition().z,
                    length * 1.25f - 0.5f);
}

TEST_F(MapFixture, AGapOfSandLiesBeyondEveryRowAcrossTheStrip) {
    // The turf has no sand under it: the chunk lays the gaps between the rows, the last on the seam
    // with the next chunk, whose own first row then needs none before it.
    for (auto* chunk : Map().SpawnedChunks()) {
        std::vector<float> rows;
        for (auto* child : chunk->Owner().Children())
            if (child->Name().starts_with("Row gap")) {
                rows.push_back(child->Transform().LocalPosition().z);
                EXPECT_FLOAT_EQ(child->Transform().LocalScale().x, static_cast<float>(chunk->Width()));
            }
        ASSERT_EQ(rows.size(), static_cast<std::size_t>(chunk->Height()));
        for (std::size_t i = 0; i < rows.size(); ++i) EXPECT_FLOAT_EQ(rows[i], static_cast<float>(i) + 0.5f);
    }
}

TEST_F(MapFixture, TilesBesideTheStripAndOffTheGridAreBlocked) {
    struct Case {
        glm::vec3 position;
        bool blocked;
    };
    for (auto [position, blocked] : {Case{{0, 0, 4}, false},
                                     {{4, 0, 4}, true},  // the crystal
                                     {{2, 0, 3}, true},  // the wall
                                     {{-6, 0, 8}, true},
                                     {{6, 0, 8}, true},  // columns -1 and 11
                                     {{-5, 0, 8}, false},
                                     {{5, 0, 8}, false},
                                     {{0, 0, -1}, true}}) {
        SCOPED_TRACE(position.x * 100 + position.z);
        EXPECT_EQ(Map().IsObstacleAtPosition(position), blocked);
    }
}

TEST_F(MapFixture, HalfRowsRoundToTheEvenRowAndTheFinishLineStandsAtItsRow) {
    EXPECT_EQ(Map().GetZCoordinate({0, 0, 3.5f}), 4);
    EXPECT_EQ(Map().GetZCoordinate({0, 0, 2.5f}), 2);
    // The stage's finish is 40 rows past distance 0, which is row 14.
    EXPECT_FALSE(Map().WasBuildOnFinishLine({0, 0, 53.99f}));
    EXPECT_TRUE(Map().WasBuildOnFinishLine({0, 0, 54.0f}));
    ASSERT_NE(Map().FinishLine(), nullptr);
    EXPECT_FLOAT_EQ(Map().FinishLine()->Transform().Position().z, 54.7f);
}

TEST_F(MapFixture, TilesShowTheirBlockersAndTheNavigationMeshAvoidsThem) {
    auto* spawn = Map().SpawnedChunks().front();
    const game::Tile& crystal = spawn->TilesStateSaved.Tiles[9 + 4 * 11];
    ASSERT_NE(crystal.TilePlaceholderView, nullptr);
    EXPECT_FALSE(crystal.IsFree);
    EXPECT_TRUE(crystal.TilePlaceholderView->TileCollider()->ActiveSelf());
    const game::Tile& grass = spawn->TilesStateSaved.Tiles[0];
    EXPECT_FALSE(grass.TilePlaceholderView->TileCollider()->ActiveSelf());

    auto onWall = navMesh.SamplePosition({2.0f, 0.0f, 4.0f}, 0.2f);
    EXPECT_FALSE(onWall.has_value());
    EXPECT_TRUE(navMesh.SamplePosition({0.0f, 0.0f, 4.0f}, 0.2f).has_value());
}

}  // namespace
