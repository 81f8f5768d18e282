/*
 * Plays a campaign stage from its start to the recorded result, with the map, train, stage
 * settings, popups, save and analytics replaced by in-memory fakes. The fixture feeds a saved
 * index through the real repository and progression service into a game mode, then moves the run
 * on by placing the train and ticking or by stepping world frames. A run ends by distance or by a
 * published event, and its popup follows after a delay in scaled time. The later tests call the
 * progression service, the repository and the coin calculator directly, without starting a game
 * mode.
 */
#include "engine/scene/World.h"
#include "engine/tasks/Time.h"
#include "game/FakeCommandApplier.h"
#include "game/ProgressionSystem/CampaignGameModeService.h"
#include "game/ProgressionSystem/CampaignProgressionRepository.h"
#include "game/ProgressionSystem/ProgressionCoinsCalculator.h"
#include "game/ProgressionSystem/ProgressionEvents.h"

#include "core/Popups/PopupServiceStub.h"
#include "core/RecordingAnalyticsSender.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <stdexcept>

namespace {

using namespace game;

struct Map final : IMapGenerationService {
    bool IsObstacleAtPosition(const glm::vec3&) override { return false; }
    void OccupyTileAtPosition(const glm::vec3&) override {}
    int GetZCoordinate(const glm::vec3& position) const override { return static_cast<int>(position.z); }
    bool WasBuildOnFinishLine(const glm::vec3&) override { return false; }
};
struct Train final : IRailVehicleSpawnerService {
    glm::vec3 position{0, 0, 0};
    glm::vec3 GetTrainPosition() const override { return position; }
    int GetCurrentRailIndex() const override { return 0; }
    engine::GameObject* GetTrainTransform() const override { return nullptr; }
    engine::GameObject* GetClosestTrainPiece(const glm::vec3&) const override { return nullptr; }
};
struct Stage final : IRailVehicleSpeedService {
    double GetBaseSpeed() const override { return 1; }
    double GetBaseAccel() const override { return 0; }
    // With the 14 rows of start area in front of it, a stage of 100 rows ends at row 114.
    int GetMaxDistance() const override { return 100; }
    double GetMaxCoins() const override { return 50; }
    std::int64_t GetSpeedProgression() const override { return 0; }
    engine::Observable<std::int64_t> GetSpeedProgressionUpdate() override { return {}; }
};
struct Popups final : testing_fakes::PopupServiceStub {
    std::vector<core::PopupName> shown;
    void Shown(core::PopupName name) override { shown.push_back(name); }
    void Hidden(core::PopupName) override {}
    // Hidden does nothing, so a popup counts as showing from the moment it was shown until a test
    // clears the list.
    bool IsShowing(core::PopupName name) const override {
        return std::ranges::find(shown, name) != shown.end();
    }
};
using Analytics = core::testing::RecordingAnalyticsSender;

struct GameMode : testing::Test {
    engine::World world{std::make_shared<engine::SimulatedWallClock>(0), 1};
    engine::Time time{world};
    gametest::FakeCommandApplier save;
    CampaignProgressionRepository repository{save};
    CampaignProgressionService progression{repository};
    ProgressionEvents events;
    Map map;
    Train train;
    Stage stage;
    Popups popups;
    Analytics analytics;
    // Declared last, so it is destroyed before the services it was built from.
    std::unique_ptr<CampaignGameModeService> mode;

    // The saved index has to be in place before progression.Initialize reads it; -1 means that no
    // stage has been completed, which makes stage 0 the current one. A test that starts twice
    // disposes the old mode itself, because TearDown reaches only the last one.
    void Start(int savedIndex = -1) {
        save.save.CampaignModeProgressionSave.MaxLevelIndexCompleted = savedIndex;
        progression.Initialize();
        mode = std::make_unique<CampaignGameModeService>(progression, events, map, train, stage, popups,
                                                         analytics, time);
        mode->Initialize();
    }
    void Frames(double seconds) {
        // The small margin absorbs rounding in the summed sixtieths. For one second, 60 additions
        // can end just below 1, and without the margin a 61st frame would run.
        for (double t = 0; t < seconds - 1e-9; t += 1.0 / 60) {
            world.Frame(1.0 / 60);
            mode->Tick();
        }
    }
    // Ticks once without a world frame, so the distance is measured while no game time passes
    // towards a popup.
    void DriveTo(int row) {
        train.position.z = static_cast<float>(row);
        mode->Tick();
    }
    // A test may already have disposed the mode, as the one on outcomes does, so Dispose has to
    // stand a second call.
    void TearDown() override {
        if (mode) mode->Dispose();
    }
};

TEST_F(GameMode, AWonStageIsRecordedAndReachesTheFile) {
    Start();
    EXPECT_EQ(progression.GetCurrentLevel(), 0);
    // Row 113 is 113 - 14 = 99 rows into the stage, one short of its length.
    DriveTo(113);
    EXPECT_FALSE(mode->IsGameOver());
    DriveTo(114);  // the finish distance counts from the end of the start area
    EXPECT_TRUE(mode->IsGameOver());
    ASSERT_EQ(analytics.events.size(), 1u);
    EXPECT_EQ(analytics.events[0].first, "level_progression");
    EXPECT_EQ(analytics.events[0].second, (core::AnalyticsParameters{{"level_completed", std::int64_t{0}}}));
    // The two steps bracket the delay of the win popup: it is still absent after 0.9 seconds and
    // has come by 1.1.
    Frames(0.9);
    EXPECT_TRUE(popups.shown.empty());
    Frames(0.2);
    EXPECT_EQ(popups.shown, std::vector{core::PopupName::Win});
    EXPECT_EQ(save.save.CampaignModeProgressionSave.MaxLevelIndexCompleted, 0);
    EXPECT_EQ(save.writes, 1);  // applied as a command and written, with nothing else pending
    EXPECT_EQ(progression.GetCurrentLevel(), 1);
}

TEST_F(GameMode, TheFirstOutcomeOfARunStands) {
    struct Case {
        const char* name;
        std::vector<std::string> signals;
        core::PopupName popup;
    };
    for (const auto& [name, signals, popup] :
         {Case{"won, then quit", {"won", "died"}, core::PopupName::Win},
          Case{"crashed, then quit", {"died", "died"}, core::PopupName::Lose},
          Case{"crashed, then finished", {"died", "won"}, core::PopupName::Lose}}) {
        SCOPED_TRACE(name);
        // The fixture lives through all three cases, so popups from the case before must be
        // dropped.
        popups.shown.clear();
        Start();
        // The first signal ends the run; the second must neither change the popup nor add another.
        for (const auto& signal : signals) (signal == "won" ? events.Won() : events.Died()).Publish();
        DriveTo(500);  // the distance is no longer measured either
        // Long enough for either popup, so a second one would be in the list by now.
        Frames(3);
        EXPECT_EQ(popups.shown, std::vector{popup});
        EXPECT_LT(progression.GetMaxDistanceReached(), 500);
        mode->Dispose();
    }
}

TEST_F(GameMode, TheLargestRowStaysAndAPauseDelaysThePopup) {
    Start();
    DriveTo(40);
    DriveTo(30);
    EXPECT_EQ(progression.GetMaxDistanceReached(), 40);
    events.Died().Publish();
    Frames(1);
    // At scale 0 the frames go on but scaled time stands still. The loss popup needs more than the
    // one second already spent, and five paused seconds must not supply the rest; 1.1 running
    // seconds do.
    world.Clock().SetTimeScale(0);
    Frames(5);
    EXPECT_TRUE(popups.shown.empty());
    world.Clock().SetTimeScale(1);
    Frames(1.1);
    EXPECT_EQ(popups.shown, std::vector{core::PopupName::Lose});
    EXPECT_EQ(save.save.CampaignModeProgressionSave.MaxLevelIndexCompleted, -1);  // a loss records nothing
    EXPECT_EQ(save.applied, 0);
}

TEST_F(GameMode, AStageIndexFromTheSaveNeverOverflows) {
    struct Case {
        int saved, stage;
    };
    // The current stage is the saved index plus one: -1 gives 0 and 4 gives 5. Anything below -1
    // still gives 0, and the largest int stays as it is, since adding one would overflow.
    for (auto [saved, stage] : {Case{-1, 0}, Case{4, 5}, Case{-7, 0},
                                Case{std::numeric_limits<int>::max(), std::numeric_limits<int>::max()}}) {
        SCOPED_TRACE(saved);
        save.save.CampaignModeProgressionSave.MaxLevelIndexCompleted = saved;
        progression.Initialize();
        EXPECT_EQ(progression.GetCurrentLevel(), stage);
        progression.SetLevelCompleted();
        // At the largest int, completing the stage cannot raise the number any further, so the
        // check asks only that it does not fall.
        EXPECT_GE(progression.GetCurrentLevel(), stage);
    }
    // StageRow keeps a stage within a table of the given size: below zero it picks the first row,
    // and past the end it picks the last, which is row 3 of 4.
    EXPECT_EQ(StageRow(-3, 4), 0u);
    EXPECT_EQ(StageRow(2, 4), 2u);
    EXPECT_EQ(StageRow(std::numeric_limits<int>::max(), 4), 3u);
}

TEST_F(GameMode, OnlyAHigherStageIsWritten) {
    save.save.CampaignModeProgressionSave.MaxLevelIndexCompleted = 5;
    // An index equal to the saved one is not higher, so it causes no command and no write, just
    // like the lower one after it.
    repository.SetLevelIndexCompleted(5);
    repository.SetLevelIndexCompleted(2);
    EXPECT_EQ(save.applied, 0);
    EXPECT_EQ(save.writeRequests, 0);
    repository.SetLevelIndexCompleted(6);
    EXPECT_EQ(save.save.CampaignModeProgressionSave.MaxLevelIndexCompleted, 6);
    EXPECT_EQ(save.writes, 1);
}

TEST(ProgressionCoinsCalculator, PaysInProportionToTheDistanceWithinTheStagesMaximum) {
    struct Case {
        int distance;
        double coins;
    };
    // The payout is the share of the stage covered times its maximum: 50 of 100 rows pay 25 of 50
    // coins. The share is held between 0 and 1, so 250 rows pay 50 and -4 pay nothing.
    for (auto [distance, coins] : {Case{0, 0}, {50, 25}, {100, 50}, {250, 50}, {-4, 0}}) {
        SCOPED_TRACE(distance);
        EXPECT_DOUBLE_EQ(ProgressionCoinsCalculator::CalculateCoinsForDistance(distance, 100, 50), coins);
    }
    // A negative maximum or a stage without length is refused with an exception instead of being
    // clamped like the distance.
    EXPECT_THROW(ProgressionCoinsCalculator::CalculateCoinsForDistance(10, 100, -1), std::invalid_argument);
    EXPECT_THROW(ProgressionCoinsCalculator::CalculateCoinsForDistance(10, 0, 50), std::invalid_argument);
}

}  // namespace
