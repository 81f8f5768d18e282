/*
 * Plays the building of track in a running scene with a fake map and a settable allowance of rail
 * pieces. Raising the allowance above the number of pieces built pauses the game and opens the
 * prompt; a press lays a piece, after which the prompt either opens again at the new end or closes
 * and the game runs on. The map's blocked cells and finish row decide which ways are offered and
 * when building ends. A second fixture projects the tiles around the open end onto several window
 * sizes, and the last tests cover positions along the track, the pieces counter and a bare piece.
 */
#include "engine/render/Camera.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Text.h"
#include "game/RailRoads/RailPieceCounterWidget.h"
#include "game/WorldFixture.h"

#include <glm/gtc/quaternion.hpp>

namespace {

using game::RailDirectionOptions;
using worldtest::FakeMap;
using worldtest::FakeStat;
using worldtest::WorldFixture;

using Directions = std::vector<RailDirectionOptions>;

struct TrackFixture : WorldFixture {
    FakeMap map;
    // A reference into the fixture's stats, so setting it changes the stat that the running game
    // reads.
    FakeStat& allowance = stats[game::StatAggregatorId::RailPieceCount];

    // The map and the speed are put in place before Start, so the run begins with them. At speed 0
    // the train stays put and building is what changes the scene.
    void SetUp() override {
        fakeMap = &map;
        stats[game::StatAggregatorId::RailVehicleSpeed].Set(0.0);
        Start();
    }
    // Asks in the fixed order straight, left, right, so expected lists have to be written that way
    // round.
    Directions Offered() {
        Directions offered;
        for (auto direction :
             {RailDirectionOptions::Straight, RailDirectionOptions::Left, RailDirectionOptions::Right})
            if (Prompt().IsOffered(direction)) offered.push_back(direction);
        return offered;
    }
    // This is the centre of the last piece's tile; the piece's EndPoint lies half a tile further
    // on.
    glm::vec3 OpenEnd() { return Track().GetLastPiece()->Transform().Position(); }
    // The service's flag and the clock must agree, since a flag without a stopped clock would let
    // game time run on.
    bool Paused() { return Pause().IsGamePaused() && world.Clock().TimeScale() == 0.0; }
};

TEST_F(TrackFixture, AnAllowanceOfTwoPromptsTwiceThenTheGameRunsOn) {
    EXPECT_FALSE(Prompt().IsShown());  // the allowance is 0 at the start
    EXPECT_FALSE(Paused());
    // Taken before building, so the later count does not depend on how much track the scene comes
    // with.
    const std::size_t authored = Track().PieceCount();

    // The prompt follows from the change of the stat itself; no frame is run in between.
    allowance.Set(2);
    EXPECT_TRUE(Paused());
    EXPECT_EQ(Offered(), (Directions{RailDirectionOptions::Straight, RailDirectionOptions::Left,
                                     RailDirectionOptions::Right}));
    EXPECT_EQ(Builder().GetRemainingRailPiecesCount(), 2);

    Prompt().Press(RailDirectionOptions::Straight);
    EXPECT_TRUE(Paused());  // prompts again at the new open end at once
    // The track first ends at z 9, and a straight piece moves the open end one tile on.
    EXPECT_EQ(OpenEnd(), glm::vec3(0, 0, 10));
    Prompt().Press(RailDirectionOptions::Left);
    EXPECT_FALSE(Prompt().IsShown());
    EXPECT_FALSE(Paused());
    EXPECT_EQ(Builder().BuiltPieceCount(), 2);
    EXPECT_EQ(Builder().GetRemainingRailPiecesCount(), 0);
    ASSERT_EQ(Track().PieceCount(), authored + 2);

    // A left turn heading +z leaves the open end one tile toward -x, heading -x; the piece it
    // replaced is a turn now.
    const auto* end = Track().GetLastPiece();
    EXPECT_NEAR(end->Transform().Position().x, -1.0f, 1e-5f);
    EXPECT_NEAR(end->Transform().Position().z, 10.0f, 1e-5f);
    EXPECT_NEAR(end->Transform().Forward().x, -1.0f, 1e-5f);
    const auto* turn = Track().Piece(Track().PieceCount() - 2);
    // The turn keeps its tile, centred on (0, 0, 10), and leaves through the middle of its -x
    // side, half a tile from the centre.
    EXPECT_NEAR(glm::distance(turn->EndPoint(), glm::vec3(-0.5f, 0.0f, 10.0f)), 0.0f, 1e-5f);
    EXPECT_NEAR(glm::distance(turn->GetDirectionAt(1.0f), glm::vec3(-1.0f, 0.0f, 0.0f)), 0.0f, 1e-5f);
}

/// Lays the given pieces, then looks at where the open end and the three tiles around it, where the
/// prompt's arrows stand, fall on the screen: on every window they must be clear of the run's
/// interface, which at the reference 540x960 takes the top 192 pixels (the level bar and the pieces
/// counter) and the bottom 120 (the upgrades button), and a smaller share of a taller or wider one.
struct TrackInViewFixture : TrackFixture {
    // The presses must be possible on the map. A press on a way that is not offered does nothing,
    // and the track would end elsewhere than the caller meant.
    void ExpectTheBuildTilesClearAfter(const Directions& build) {
        auto* camera =
            scene->FindRoot("World(Clone)")->FindByPath("GameCamera")->GetComponent<engine::Camera>();
        ASSERT_NE(camera, nullptr);
        // Exactly enough for the presses, so the prompt is closed and the game is running again
        // when the frames below are drawn.
        allowance.Set(static_cast<double>(build.size()));
        for (RailDirectionOptions direction : build) Prompt().Press(direction);
        const auto* last = Track().GetLastPiece();
        const glm::vec3 end = last->Transform().Position();
        const glm::vec3 forward = last->Transform().Forward(), right = last->Transform().Right();
        for (glm::ivec2 size :
             {glm::ivec2{540, 960}, glm::ivec2{360, 640}, glm::ivec2{1080, 2400}, glm::ivec2{1600, 900}}) {
            SCOPED_TRACE(testing::Message() << size.x << "x" << size.y);
            camera->SetPixelSize(size);
            // The camera adapts to the new window during a frame, so one has to pass before points
            // are projected.
            world.Frame(1.0 / 60);
            const glm::vec2 window(size);
            // The interface follows the smaller ratio. 1080x2400 gives min(2, 2.5) = 2, so the top
            // band is 384 pixels; 1600x900 gives 0.9375, so it is 180.
            const float scale = std::min(window.x / 540.0f, window.y / 960.0f);
            // The open end and the tiles ahead, left and right of it. Tiles are one unit wide,
            // which puts their corners half a unit out.
            for (const glm::vec3 tile : {end, end + forward, end - right, end + right})
                for (const glm::vec3 corner : {glm::vec3(-0.5f, 0, -0.5f), glm::vec3(0.5f, 0, -0.5f),
                                               glm::vec3(-0.5f, 0, 0.5f), glm::vec3(0.5f, 0, 0.5f)}) {
                    const glm::vec3 shown = camera->WorldToScreenPoint(tile + corner);
                    EXPECT_GT(shown.x, 0.0f);
                    EXPECT_LT(shown.x, window.x);
                    // Screen y grows downwards, so the top band is the lower bound and the bottom
                    // band the upper one.
                    EXPECT_GT(shown.y, 192.0f * scale);
                    EXPECT_LT(shown.y, window.y - 120.0f * scale);
                }
        }
    }
};
using enum RailDirectionOptions;

TEST_F(TrackInViewFixture, TheBuildTilesStayClearOfTheInterfaceWhenTheTrackTurnsBackPastTheEngine) {
    // Two lefts turn the track from +z to -z one column over, and six straights bring it from z 8
    // down to z 2.
    ExpectTheBuildTilesClearAfter({Left, Left, Straight, Straight, Straight, Straight, Straight, Straight});
}

TEST_F(TrackInViewFixture, TheBuildTilesStayClearOfTheInterfaceWhenTheTrackRunsToTheStripsEdge) {
    // The left turn reaches x -1 and the four straights x -5, the outer column.
    ExpectTheBuildTilesClearAfter({Left, Straight, Straight, Straight, Straight});
}

TEST_F(TrackInViewFixture, TheBuildTilesStayClearOfTheInterfaceWhenTheTrackRunsFarAhead) {
    // Twelve straights move the open end from z 9 to z 21.
    ExpectTheBuildTilesClearAfter(Directions(12, Straight));
}

// Back down an outer column towards the camera, into the corners where the upgrades button sits.
TEST_F(TrackInViewFixture, TheBuildTilesStayClearOfTheInterfaceWhenTheTrackComesBackDownAnOuterColumn) {
    // The track goes out to x -4, turns back at z 8 and comes down to z 2.
    ExpectTheBuildTilesClearAfter({Left, Straight, Straight, Straight, Left, Straight, Straight, Straight,
                                   Straight, Straight, Straight});
}

TEST_F(TrackInViewFixture, TheBuildTilesStayClearOfTheInterfaceWhenTheTrackComesBackDownTheOtherColumn) {
    // The mirror image, ending at x 4 and z 2.
    ExpectTheBuildTilesClearAfter({Right, Straight, Straight, Straight, Right, Straight, Straight, Straight,
                                   Straight, Straight, Straight});
}

TEST_F(TrackFixture, EachArrowIsAButtonThatBuildsItsWay) {
    allowance.Set(1);
    auto* arrows = scene->FindRoot("World(Clone)")->FindByPath("BuildPrompt/Buttons");
    ASSERT_TRUE(arrows && arrows->ActiveInHierarchy());
    // Goes through the button in the scene, where the other tests call Press on the prompt, so
    // this also covers the button's wiring.
    auto* left = arrows->FindChild("Left")->GetComponentInChildren<engine::ui::Button>();
    ASSERT_NE(left, nullptr);
    left->Click();
    EXPECT_EQ(Builder().BuiltPieceCount(), 1);
    EXPECT_NEAR(OpenEnd().x, -1.0f, 1e-5f);
    EXPECT_FALSE(arrows->ActiveSelf());
}

TEST_F(TrackFixture, AFractionalAllowancePromptsOnceMoreButShowsNoneLeft) {
    // The prompt compares the full 2.5 with the pieces built, while the shown remainder drops the
    // fraction. After two pieces 0.5 is left, which reads as 0 but still prompts; the third piece
    // takes the count past the allowance.
    allowance.Set(2.5);
    Prompt().Press(RailDirectionOptions::Straight);
    Prompt().Press(RailDirectionOptions::Straight);
    EXPECT_EQ(Builder().GetRemainingRailPiecesCount(), 0);
    EXPECT_TRUE(Prompt().IsShown());  // 2.5 > 2
    Prompt().Press(RailDirectionOptions::Right);
    EXPECT_FALSE(Prompt().IsShown());
    EXPECT_EQ(Builder().BuiltPieceCount(), 3);
}

TEST_F(TrackFixture, OnlyFreeDirectionsAreOfferedAndTheCellsAroundAreListedXFirst) {
    // Cells are x and z. With the open end at (0, 9) this blocks the tile ahead, the one to the
    // right and the one two to the left, which leaves left as the one way on.
    map.blocked = {{0, 10}, {1, 9}, {-2, 9}};
    allowance.Set(1);
    EXPECT_EQ(Offered(), (Directions{RailDirectionOptions::Left}));
    Prompt().Press(RailDirectionOptions::Right);  // a hidden button does nothing
    EXPECT_EQ(Builder().BuiltPieceCount(), 0);

    auto cells = Builder().GetPositionStates(*Track().GetLastPiece());
    // The cells no further than two tiles from the open end, its own included: 1, 3, 5, 3 and 1
    // for x from -2 to 2. Within one x they run by rising z.
    ASSERT_EQ(cells.size(), 13u);
    EXPECT_EQ(cells.front().Position, glm::vec3(-2, 0, 9));
    EXPECT_EQ(cells.front().State, 1);
    EXPECT_EQ(cells[1].Position, glm::vec3(-1, 0, 8));  // (-1, 7) lies beyond two tiles
    EXPECT_EQ(cells.back().Position, glm::vec3(2, 0, 9));
    EXPECT_EQ(std::count_if(cells.begin(), cells.end(), [](auto& cell) { return !cell.IsFree(); }), 3);
    // The markers divide the 13 cells between them, 10 free and 3 taken.
    EXPECT_EQ(Prompt().FreeMarkers().size(), 10u);
    EXPECT_EQ(Prompt().OccupiedMarkers().size(), 3u);
    for (auto* marker : Prompt().OccupiedMarkers()) EXPECT_FLOAT_EQ(marker->Transform().Position().y, 0.1f);
}

TEST_F(TrackFixture, NoFreeDirectionMeansNoPromptAndAPromptAfterABuildCloses) {
    // Straight, left and right of (0, 9) are all blocked, so the larger allowance must not pause a
    // game that could not be resumed by building.
    map.blocked = {{0, 10}, {-1, 9}, {1, 9}};
    const std::size_t authored = Track().PieceCount();
    allowance.Set(3);
    EXPECT_FALSE(Prompt().IsShown());
    EXPECT_FALSE(Paused());
    EXPECT_EQ(Track().PieceCount(), authored);

    map.blocked = {{0, 11}, {-1, 10}, {1, 10}};  // free ahead now, but a dead end one tile on
    // Raised once more to bring up the prompt after the map has changed.
    allowance.Set(4);
    ASSERT_TRUE(Paused());
    Prompt().Press(RailDirectionOptions::Straight);
    // Three pieces are still allowed, but nothing can be laid from the new end, so the game has to
    // run on.
    EXPECT_FALSE(Prompt().IsShown());
    EXPECT_FALSE(Paused());
    EXPECT_EQ(Builder().BuiltPieceCount(), 1);
    EXPECT_TRUE(Prompt().FreeMarkers().empty());
}

TEST_F(TrackFixture, TheFinishPieceEndsBuildingOnceWithoutCountingIt) {
    // From z 9 the first press reaches row 10 and the second row 11, the finish.
    map.finishRow = 11.0f;
    allowance.Set(5);
    Prompt().Press(RailDirectionOptions::Straight);
    EXPECT_EQ(progression.finalPieces, 0);
    Prompt().Press(RailDirectionOptions::Straight);
    EXPECT_EQ(progression.finalPieces, 1);
    // The second press laid the finish piece, which is left out of the count. Building stops
    // although the allowance of 5 is not used up.
    EXPECT_EQ(Builder().BuiltPieceCount(), 1);
    EXPECT_FALSE(Prompt().IsShown());
    EXPECT_FALSE(Paused());
}

TEST_F(TrackFixture, ARunsEndHidesThePrompt) {
    // A death and then a win on the same run. Nothing is built, so one more on the allowance is
    // enough to open the prompt for each.
    for (auto* signal : {&progression.Died(), &progression.Won()}) {
        allowance.Set(allowance.CachedValue() + 1);
        ASSERT_TRUE(Prompt().IsShown());
        signal->Publish();
        EXPECT_FALSE(Prompt().IsShown());
        EXPECT_TRUE(Prompt().FreeMarkers().empty());
        // Lets the second pass start from a running game.
        Pause().PauseGame(false);
    }
}

TEST_F(TrackFixture, TrackPositionsPastEitherEndGiveTheEndOfTheLastPiece) {
    const auto end = Track().GetLastPiece()->EndPoint();
    // One before the first piece, one past the last and far beyond; the progress of 0.3 has no
    // effect on any of them.
    for (int index : {-1, static_cast<int>(Track().PieceCount()), 1000}) {
        SCOPED_TRACE(index);
        EXPECT_EQ(Track().GetPositionAndRotationAt(index, 0.3f).position, end);
    }
    // Piece 0 runs from z 1.5 to 2.5, so half way is z 2.
    EXPECT_EQ(Track().GetPositionAndRotationAt(0, 0.5f).position, glm::vec3(0, 0, 2));
    EXPECT_EQ(Track().GetPositionAndRotationAt(0, 0.5f).direction, glm::vec3(0, 0, 1));
    EXPECT_EQ(Track().GetPositionAndRotationAt(0, 7.0f).position,
              glm::vec3(0, 0, 2.5f));  // progress is clamped
}

TEST_F(TrackFixture, TheCounterShowsThePiecesLeftAndHidesAtNone) {
    auto& widget = scene->CreateObject("Counter");
    auto& badge = widget.AddChild("Badge");
    auto& text = badge.AddComponent<engine::ui::Text>();
    game::RailPieceCounterWidget* counter = nullptr;
    {
        // Holds back the component's wake-up until the block ends, so that its fields are read and
        // its services injected before it starts.
        auto hold = world.HoldWake();
        counter = &widget.AddComponent<game::RailPieceCounterWidget>();
        struct Context : engine::assets::ReadContext {
            engine::GameObject& badge;
            explicit Context(engine::GameObject& object) : badge(object) {}
            // Ignores the node it is given, so the label and the container both resolve to the
            // badge. Hiding the container therefore hides the text as well.
            engine::GameObject& ResolveObject(const engine::assets::DataNode&) override { return badge; }
        } context(badge);
        engine::assets::ReadFields(engine::assets::ParseYaml("{_label: Badge, _container: Badge}", "test"),
                                   *counter, context);
        container.InjectGameObject(widget);
    }
    // The widget is given a frame after each change before its state is read.
    world.Frame(1.0 / 60);
    EXPECT_FALSE(badge.ActiveSelf());
    allowance.Set(3);
    world.Frame(1.0 / 60);
    EXPECT_EQ(text.text, "x3");
    EXPECT_TRUE(badge.ActiveSelf());
    for (int i = 0; i < 3; ++i) Prompt().Press(RailDirectionOptions::Straight);
    world.Frame(1.0 / 60);
    // The label is still brought up to date when the last piece is used, although its container is
    // hidden.
    EXPECT_EQ(text.text, "x0");
    EXPECT_FALSE(badge.ActiveSelf());
}

TEST(RailPieceView, APieceWithoutLengthHasNoDirection) {
    engine::World world{std::make_shared<engine::SimulatedWallClock>(0), 1};
    auto& piece = world.CreateScene("Test").CreateObject("Piece").AddComponent<game::RailPieceView>();
    // The piece has no extent, and normalising a zero vector would give NaN, so a zero direction
    // is expected instead.
    EXPECT_EQ(piece.GetDirectionAt(0.5f), glm::vec3(0.0f));
}

}  // namespace
