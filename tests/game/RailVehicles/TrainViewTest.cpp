/*
 * Runs the train on the scene's own track and checks its movement, its stops and crashes, and the
 * camera that follows it. The speed stat and the frame time decide how far the engine goes; the
 * wagons take their places from it, one piece apart. Signals published on the fake progression
 * stand for wins, deaths and the finish piece, and their effects differ: a win stops the train but
 * leaves the camera following, while a death stops both. The last test stands apart and reads the
 * vehicle's configuration from the shipped sheet.
 */
#include "engine/assets/Sheet.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "game/RailVehicles/RailVehicleCameraFollow.h"
#include "game/WorldFixture.h"

#include <glm/trigonometric.hpp>

#include <cmath>

namespace {

using worldtest::FakeMap;
using worldtest::WorldFixture;

struct TrainFixture : WorldFixture {
    FakeMap map;
    worldtest::FakeStat& speed = stats[game::StatAggregatorId::RailVehicleSpeed];

    void SetUp() override {
        // Handed to the fixture ahead of Start, so the run begins with this map.
        fakeMap = &map;
        Start();
    }
    game::CampaignRailVehicleSpeedService& Speed() {
        return container.Resolve<game::CampaignRailVehicleSpeedService>();
    }
};

TEST_F(TrainFixture, TheEngineStartsFivePiecesBehindTheOpenEndWithItsWagonsOnePieceApart) {
    ASSERT_EQ(Train().VehicleParts().size(), 4u);
    // Piece 0 is centred on z 2 and the last on z 9, so the last index is 7 and the engine stands
    // on piece 2.
    EXPECT_EQ(Train().GetCurrentRailIndex(), Track().GetLastPieceIndex() - 5);
    // Piece 2 spans rows 3.5 to 4.5; the wagons follow one piece back each, the last resting at the start.
    const float expectedZ[] = {3.5f, 2.5f, 1.5f, 1.5f};
    for (std::size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(Train().VehicleParts()[i]->Transform().Position().z, expectedZ[i], 1e-5f);
    }
}

TEST_F(TrainFixture, MovesByTheSpeedStatTimesGameTimeAcrossAsManyPiecesAsThatCovers) {
    struct Case {
        double speed, seconds;
        int pieces;
        float progress;
    };
    // The names bind by position: pieces takes the speed in pieces a second and advance the number
    // of pieces crossed. Progress carries over from case to case: 0.5, then 0.5 + 0.6 = 1.1, then
    // 0.1 + 3.0 = 3.1, and at speed 0 it stays at 0.1.
    for (auto [pieces, seconds, advance, progress] :
         {Case{2.0, 0.25, 0, 0.5f}, {2.0, 0.3, 1, 0.1f}, {10.0, 0.3, 3, 0.1f}, {0.0, 0.3, 0, 0.1f}}) {
        SCOPED_TRACE(pieces * 10 + seconds);
        speed.Set(pieces);
        const int before = Train().GetCurrentRailIndex();
        // The whole time passes in one frame, so the third case has to cross three pieces in a
        // single step.
        world.Frame(seconds);
        EXPECT_EQ(Train().GetCurrentRailIndex() - before, advance);
        EXPECT_NEAR(Train().CurrentRailProgress(), progress, 1e-4f);
    }
}

TEST_F(TrainFixture, PauseHoldsTheTrainAndTheSpeedProgression) {
    speed.Set(1.0);
    Run(2.0);
    EXPECT_EQ(Speed().GetSpeedProgression(), 2);
    const glm::vec3 at = EnginePosition();

    Pause().PauseGame(true);
    Pause().PauseGame(true);
    Run(3.0);
    EXPECT_EQ(EnginePosition(), at);
    EXPECT_EQ(Speed().GetSpeedProgression(), 2);

    Pause().PauseGame(false);  // one resume undoes any number of pauses
    EXPECT_FALSE(Pause().IsGamePaused());
    Run(1.0);
    // Two seconds before the pause and one after it; the three paused seconds add nothing.
    EXPECT_EQ(Speed().GetSpeedProgression(), 3);
    EXPECT_GT(EnginePosition().z, at.z);
}

TEST_F(TrainFixture, AfterTheFinishPieceTheTrainRunsAtFinishSpeedWhateverTheStat) {
    // With the stat at 0, movement can only come from the finish speed.
    speed.Set(0.0);
    progression.FinalPieceBuilt().Publish();
    const int before = Train().GetCurrentRailIndex();
    Run(0.2, 0.1);
    EXPECT_EQ(Train().GetCurrentRailIndex() - before, 2);  // 10 pieces a second
}

TEST_F(TrainFixture, RunningPastTheOpenEndLosesOnceAndTheTrainFallsApartPartByPart) {
    speed.Set(5.0);
    int framesAtTheEnd = 0;
    // Six pieces at 5 a second take about 1.2 seconds. The limit of 5 seconds ends the loop if the
    // loss does not come.
    while (progression.died == 0 && world.Clock().Time() < 5.0) {
        world.Frame(1.0 / 60);
        // Counts the frames in which the engine's index is already past the track but the loss has
        // not been announced.
        if (progression.died == 0 && !Track().HasRailAt(Train().GetCurrentRailIndex())) ++framesAtTheEnd;
    }
    ASSERT_EQ(progression.died, 1);
    EXPECT_EQ(framesAtTheEnd, 1);  // one frame at the end of the track, then the loss
    EXPECT_FALSE(Train().IsMoving());

    // The parts are held by a more general type. The cast is to a reference, so a part of another
    // kind would throw std::bad_cast and not be passed over.
    auto crashed = [&] {
        int count = 0;
        for (auto& part : Train().VehicleParts())
            count += dynamic_cast<game::TrainPartView&>(*part).Crashed();
        return count;
    };
    EXPECT_EQ(crashed(), 1);  // the engine goes at once, the wagons 1, 102 and 303 ms later
    // The waits add up to 50, 150 and 450 ms, so each check falls after one more of the delays and
    // before the next.
    Run(0.05);
    EXPECT_EQ(crashed(), 2);
    Run(0.1);
    EXPECT_EQ(crashed(), 3);
    Run(0.3);
    EXPECT_EQ(crashed(), 4);

    const glm::vec3 before = EnginePosition();
    Run(1.0);
    EXPECT_GT(glm::distance(EnginePosition(), before), 0.05f);  // physics has it now
    // The wreck moves on for another second without a second loss being announced.
    EXPECT_EQ(progression.died, 1);
}

TEST_F(TrainFixture, ADeathFromElsewhereOnlyStopsTheTrain) {
    speed.Set(1.0);
    progression.Died().Publish();
    // Read after the signal, so even the first frame that follows may not move the engine.
    const glm::vec3 at = EnginePosition();
    Run(1.0);
    EXPECT_EQ(EnginePosition(), at);
    for (auto& part : Train().VehicleParts())
        EXPECT_FALSE(dynamic_cast<game::TrainPartView&>(*part).Crashed());
}

TEST_F(TrainFixture, TheClosestPartOfTwoEquallyFarIsTheOneNearerTheEngine) {
    auto& parts = Train().VehicleParts();
    // The two wagons stand at z 2.5 and 1.5, so z 2 is equally far from both and the lower index
    // has to win.
    const glm::vec3 between = (parts[1]->Transform().Position() + parts[2]->Transform().Position()) * 0.5f;
    auto& spawner = container.Resolve<game::CampaignRailVehicleSpawnerService>();
    EXPECT_EQ(spawner.GetClosestTrainPiece(between), &parts[1]->Owner());
    // Far ahead of the train there is no tie, and the engine is the nearest part.
    EXPECT_EQ(spawner.GetClosestTrainPiece(glm::vec3(0, 0, 100)), &parts[0]->Owner());
}

TEST_F(TrainFixture, ExperienceGainsFloatAboveTheEngine) {
    std::vector<game::ShowVfxEvent> shown;
    auto subscription =
        vfx.OnShowWorldExpVfx().Subscribe([&](const game::ShowVfxEvent& event) { shown.push_back(event); });
    // The text comes from the third number, with a sign and the short form for thousands.
    perks.OnExperienceChanged().Publish({3.0, 10.0, 1234.5});
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].Text, "+1.23K");
    EXPECT_EQ(shown[0].Position, EnginePosition() + glm::vec3(0, 2, 0));
    EXPECT_FALSE(shown[0].ColorOverride);
}

TEST_F(TrainFixture, TheCameraFollowsTheEngineWithinTheStripAndStopsAtACrash) {
    auto* camera = scene->FindRoot("World(Clone)")->FindByPath("GameCamera");
    ASSERT_NE(camera, nullptr);
    speed.Set(1.0);
    // Half a second at one piece a second takes the engine from z 3.5 to 4, so the framing is
    // checked after a move and not just at the start.
    Run(0.5);
    // The shipped framing: 6.5 units behind the engine, 10.5 above the ground.
    EXPECT_NEAR(camera->Transform().Position().z, EnginePosition().z - 6.5f, 1e-4f);
    EXPECT_FLOAT_EQ(camera->Transform().Position().y, 10.5f);

    auto* engine = container.Resolve<game::CampaignRailVehicleSpawnerService>().GetTrainTransform();
    progression.Won().Publish();                           // a win stops the train but not the camera
    engine->Transform().SetPosition({-4.0f, 0.0f, 8.0f});  // near the open end, which is at 9.5
    world.Frame(1.0 / 60);
    // Towards the engine's side, but no further than keeps the tile right of the open end in view.
    EXPECT_LT(camera->Transform().Position().x, -1.5f);
    EXPECT_GT(camera->Transform().Position().x, -game::RailVehicleCameraFollow::MaxSideOffset);
    // Still 6.5 behind the engine, 8 - 6.5, although the train was stopped by the win.
    EXPECT_FLOAT_EQ(camera->Transform().Position().z, 1.5f);

    const float crashedAt = camera->Transform().Position().x;
    progression.Died().Publish();
    // A camera that still followed would go to z 23.5 and back towards the middle of the strip.
    engine->Transform().SetPosition({0.0f, 0.0f, 30.0f});
    world.Frame(1.0 / 60);
    EXPECT_FLOAT_EQ(camera->Transform().Position().x, crashedAt);
    EXPECT_FLOAT_EQ(camera->Transform().Position().z, 1.5f);
}

TEST_F(TrainFixture, OnATallerWindowTheCameraWidensSoTheStripShowsAsWide) {
    auto* camera = scene->FindRoot("World(Clone)")->FindByPath("GameCamera")->GetComponent<engine::Camera>();
    ASSERT_NE(camera, nullptr);
    // Half the width seen at a distance of one unit: the tangent of half the vertical angle, times
    // the aspect. While this stays the same, the strip takes up the same share of the window's
    // width.
    auto halfWidthAtOneUnit = [&] {
        return std::tan(glm::radians(camera->fieldOfView) * 0.5f) * camera->Aspect();
    };
    camera->SetPixelSize({540, 960});
    world.Frame(1.0 / 60);
    const float shipped = camera->fieldOfView;
    const float width = halfWidthAtOneUnit();
    // Both have an aspect of 0.45 against 0.5625 for the reference, so the tangent has to grow by
    // 1.25 to make up for it.
    for (glm::ivec2 size : {glm::ivec2{1080, 2400}, glm::ivec2{360, 800}}) {
        camera->SetPixelSize(size);
        world.Frame(1.0 / 60);
        EXPECT_GT(camera->fieldOfView, shipped);
        EXPECT_NEAR(halfWidthAtOneUnit(), width, 1e-4f);
    }
    // 360x640 has the reference's aspect of 0.5625 and 1280x720 is wider, so neither needs a
    // larger angle.
    for (glm::ivec2 size : {glm::ivec2{360, 640}, glm::ivec2{1280, 720}}) {  // as wide or wider: as shipped
        camera->SetPixelSize(size);
        world.Frame(1.0 / 60);
        EXPECT_FLOAT_EQ(camera->fieldOfView, shipped);
    }
}

TEST_F(TrainFixture, ABuildButtonOnTheOuterColumnBesideTheEngineIsOnScreenOnEveryPhone) {
    auto* camera = scene->FindRoot("World(Clone)")->FindByPath("GameCamera")->GetComponent<engine::Camera>();
    ASSERT_NE(camera, nullptr);
    auto* engine = container.Resolve<game::CampaignRailVehicleSpawnerService>().GetTrainTransform();
    progression.Won().Publish();  // the train stands where it is put; the camera still follows
    for (glm::ivec2 size : {glm::ivec2{540, 960}, glm::ivec2{360, 640}, glm::ivec2{1080, 2400}}) {
        for (float side : {-5.0f, 5.0f}) {  // the strip's outer columns
            SCOPED_TRACE(size.y * side);
            camera->SetPixelSize(size);
            engine->Transform().SetPosition({side, 0.0f, 8.0f});
            // Two frames let the camera take up the new window and the engine's new place before
            // points are projected.
            world.Frame(1.0 / 60);
            world.Frame(1.0 / 60);
            // The arrow's outer tip, from the tile beside the engine's nose to the furthest the
            // open end may run ahead before the camera moves on.
            for (float ahead : {1.0f, 8.0f}) {
                // The factor puts the tip at x 5.3 on either side, slightly outside the column's
                // centre; z is 9 for the near tile and 16 for the far one.
                const glm::vec3 at = camera->WorldToScreenPoint({side * 1.06f, 0.3f, 8.0f + ahead});
                EXPECT_GT(at.x, 0.0f);
                EXPECT_LT(at.x, static_cast<float>(size.x));
                EXPECT_GT(at.y, 0.0f);
                EXPECT_LT(at.y, static_cast<float>(size.y));
            }
        }
    }
}

TEST(CampaignRailVehicleConfig, StagesPastTheSheetReplayItsLastRowAndNegativeOnesItsFirst) {
    // The error count is global, so it is reset here for the check at the end to speak of this
    // test alone.
    engine::log::ResetForTests();
    engine::Assets assets;
    auto config = assets.Load<game::CampaignRailVehicleConfig>("CampaignRailVehicleConfig");
    // Stages count from 0, so the last one is the number of rows less one.
    const int lastStage = static_cast<int>(assets.Sheet("PerksConfig_CampaignDifficulty").rows.size()) - 1;
    const int last = config->GetMaxDistance(lastStage);
    EXPECT_EQ(config->GetMaxDistance(lastStage + 5), last);
    EXPECT_DOUBLE_EQ(config->GetMaxCoins(lastStage + 5), config->GetMaxCoins(lastStage));
    EXPECT_DOUBLE_EQ(config->GetStartSpeed(-3), config->GetStartSpeed(0));
    // The first and last rows must differ, or the comparisons above would hold for a sheet with
    // the same distance throughout.
    EXPECT_LT(config->GetMaxDistance(0), last);
    // Stages outside the sheet are an expected input and are not logged as errors.
    EXPECT_EQ(engine::log::ErrorCount(), 0u);
}

}  // namespace
