/*
 * Checks how stones and passive income become perk levels, first on the threshold table alone and
 * then on the running experience service. The fixture joins the service to a real wallet with its
 * repository and events, and replaces the stats, the stage and the perk selection with small
 * fakes. Stones added to the wallet reach the service on a later frame, so a test changes the
 * wallet or a stat, runs frames and only then looks at the outcome. That outcome is read from the
 * experience events heard and from the selection amounts asked for.
 */
#include "core/PlayerWallet/PlayerWalletEvents.h"
#include "core/PlayerWallet/PlayerWalletService.h"
#include "engine/scene/World.h"
#include "engine/tasks/Time.h"
#include "game/FakeCommandApplier.h"
#include "game/GameplayPerks/CampaignPerkEvents.h"
#include "game/GameplayPerks/CampaignPerkExperienceService.h"
#include "game/PlayerWallet/PlayerWalletRepository.h"
#include "game/ProgressionSystem/ProgressionEvents.h"

#include <gtest/gtest.h>

namespace {

using namespace game;

// Fills the sheet columns by hand and parses them, as the thresholds are only ready after
// ParseData. The difficulty column has one row for each stage and may differ in length from the
// experience column.
CampaignPerkExperienceConfig Thresholds(std::vector<double> experience, std::vector<double> difficulty) {
    CampaignPerkExperienceConfig config;
    // Sized before the next line moves the experience away, after which its size could no longer
    // be relied on.
    config.Experience.columns.level.resize(experience.size());
    config.Experience.columns.exp = std::move(experience);
    config.Difficulty.columns.difficulty = std::move(difficulty);
    config.ParseData();
    return config;
}

// A threshold is the experience of the level times the difficulty of the stage, divided by the
// cost reduction. Progress is counted from the threshold of the current level, not from zero.
TEST(PerkExperienceConfig, LevelsAndProgressFollowTheScaledThresholds) {
    // E = [0, 10, 30], D = 2: thresholds 0, 20, 60.
    const CampaignPerkExperienceConfig config = Thresholds({0, 10, 30}, {2, 3});
    struct Case {
        double exp;
        int level;
        std::pair<double, double> progress;
    };
    // Reaching a threshold exactly already gives the level: 20 is level 1 with 0 of 40. At 59 the
    // bar reads 59 - 20 = 39 of 60 - 20 = 40. The last level has no next threshold, so it reports
    // a full 1 of 1 however much is added.
    for (auto [exp, level, progress] : {Case{19.9, 0, {19.9, 20}},
                                        {20, 1, {0, 40}},
                                        {59, 1, {39, 40}},
                                        {60, 2, {1, 1}},
                                        {1000, 2, {1, 1}}}) {
        SCOPED_TRACE(exp);
        EXPECT_EQ(config.GetLevelForExperience(exp, 0, 1), level);
        auto [current, width] = config.GetExperienceProgress(exp, 0, 1);
        EXPECT_NEAR(current, progress.first, 1e-9);
        EXPECT_NEAR(width, progress.second, 1e-9);
    }
    EXPECT_EQ(config.GetLevelForExperience(16, 0, 1.25), 1);  // 20 / 1.25 = 16
    EXPECT_EQ(config.GetLevelForExperience(59, 1, 1), 1);     // stage 1: thresholds 0, 30, 90
    EXPECT_EQ(config.GetLevelForExperience(59, 9, 1), 1);     // beyond the table: its last row
    EXPECT_EQ(config.GetLevelForExperience(59, -2, 1), 1);    // a negative stage reads the first row
}

// A stat that computes to whatever number the test stores in it. Setting the value is not enough:
// Initialize must follow, since it recomputes the result that readers get.
struct Stat final : StatAggregator {
    double value;
    explicit Stat(double v) : value(v) {}
    std::string_view SourceId() const override { return "Test"; }
    StatAggregator& Initialize() override {
        Recompute();
        return *this;
    }
    double Compute() const override { return value; }
};

// Passive experience starts at 0, while conversion and reduction are factors and start at a
// neutral 1. Any other id gives null.
struct StatsOf final : IStatsAggregatorsService {
    Stat passive{0}, conversion{1}, reduction{1};
    StatAggregator* GetStat(std::string_view id) override {
        if (id == StatAggregatorId::PassivePerkExp) return &passive;
        if (id == StatAggregatorId::MiningResourceConversion) return &conversion;
        if (id == StatAggregatorId::PerkCostReduction) return &reduction;
        return nullptr;
    }
};

// Records each requested amount as its own entry, so one request for two perks differs from two
// requests for one.
struct Selections final : IPerkService {
    std::vector<int> asked;
    void SelectPerk(std::string_view) override {}
    std::vector<double> GetPerkStats(std::string_view) const override { return {}; }
    void StopPerksSelection() override {}
    void StartPerkSelection(int amount) override { asked.push_back(amount); }
    std::vector<const PerkData*> GetRandomPerks(int) override { return {}; }
    int GetPendingPerkAmount() const override { return 0; }
};

// Stays on stage 0, so the service reads the first difficulty row.
struct Stage final : IProgressionService {
    int GetCurrentLevel() const override { return 0; }
    void SetLevelCompleted() override {}
    int GetMaxDistanceReached() const override { return 0; }
    void SetMaxDistanceReached(int) override {}
};

// The service is declared after everything it is built from. The lifetime comes last and is
// destroyed first, which ends the subscription before the list it writes to is gone.
struct Experience : testing::Test {
    engine::World world{std::make_shared<engine::SimulatedWallClock>(0), 1};
    engine::Time time{world};
    gametest::FakeCommandApplier save;
    PlayerWalletRepository walletRepository{save};
    core::PlayerWalletEvents walletEvents;
    core::PlayerWalletService wallet{walletRepository, walletEvents};
    // Thresholds 0, 20 and 60, which the amounts in the tests below are chosen around.
    CampaignPerkExperienceConfig config = Thresholds({0, 10, 30}, {2});
    Stage stage;
    ProgressionEvents progressionEvents;
    StatsOf stats;
    Selections selections;
    CampaignPerkEvents events;
    CampaignPerkExperienceService service{
        config, stage, progressionEvents, stats, wallet, walletEvents, selections, events, time};
    std::vector<ExperienceEventData> heard;
    engine::Lifetime lifetime;

    // The two factors are computed and the listener is attached before the service starts. Tests
    // that want passive experience initialise that stat themselves.
    Experience() {
        stats.conversion.Initialize();
        stats.reduction.Initialize();
        events.OnExperienceChanged().Subscribe(
            lifetime, [this](const ExperienceEventData& data) { heard.push_back(data); });
        service.Initialize();
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) world.Frame(1.0 / 60);
    }
};

TEST_F(Experience, StonesBecomeExperienceAndOneAdditionCanGainSeveralLevels) {
    wallet.AddCurrency("Stones", 5);
    Frames(1);
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_DOUBLE_EQ(heard[0].CurrentExperience, 5);
    EXPECT_DOUBLE_EQ(heard[0].ExperienceToNextLevel, 20);
    EXPECT_TRUE(selections.asked.empty());
    wallet.AddCurrency("Stones", 65);  // 5 to 70 passes 20 and 60
    Frames(1);
    // Both levels arrive as one request for two perks.
    EXPECT_EQ(selections.asked, std::vector<int>{2});
    EXPECT_EQ(service.GetCurrentLevel(), 2);
}

// Coins added after the stones in the same frame hide them, so no event is sent. The next lone
// stone makes the service count the whole wallet: 26 stones are level 1 with 6 in hand, though the
// reported gain is just 1.
TEST_F(Experience, OnlyAFramesLastAdditionCountsAndOnlyWhenItIsStones) {
    wallet.AddCurrency("Stones", 25);
    wallet.AddCurrency("Coins", 100);
    Frames(1);
    EXPECT_TRUE(heard.empty());
    wallet.AddCurrency("Stones", 1);
    Frames(1);
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_DOUBLE_EQ(heard[0].ExperienceGained, 1);
    EXPECT_DOUBLE_EQ(heard[0].CurrentExperience, 26 - 20);  // the earlier stones count now
    EXPECT_EQ(selections.asked, std::vector<int>{1});
}

TEST_F(Experience, PassiveExperienceComesEachSecondAndATinyAmountNever) {
    stats.passive.value = 0.0005;
    stats.passive.Initialize();  // below the threshold: stays 0
    Frames(130);
    EXPECT_TRUE(heard.empty());
    stats.passive.value = 12;
    stats.passive.Initialize();
    Frames(120);
    ASSERT_EQ(heard.size(), 2u);
    // Two seconds at 12 each give a total of 24, which passes 20 once. This getter returns the
    // total, whereas the events carry the part within the level.
    EXPECT_DOUBLE_EQ(service.GetCurrentExperience(), 24);
    EXPECT_EQ(selections.asked, std::vector<int>{1});
    world.Clock().SetTimeScale(0);  // paused: no second passes
    Frames(120);
    EXPECT_EQ(heard.size(), 2u);
}

// After a win, neither 50 passive experience a second nor 100 stones may count, although each
// alone would pass the first threshold. The later death must not start it again.
TEST_F(Experience, TheRunsOutcomeStopsTheExperienceAndTheEndOfTheRunEmptiesTheStones) {
    progressionEvents.Won().Publish();
    stats.passive.value = 50;
    stats.passive.Initialize();
    wallet.AddCurrency("Stones", 100);
    Frames(120);
    progressionEvents.Died().Publish();
    EXPECT_TRUE(heard.empty());
    EXPECT_TRUE(selections.asked.empty());
    service.Dispose();
    EXPECT_EQ(wallet.GetCurrencyAmount("Stones"), 0);
}

TEST_F(Experience, ARaisedReductionLevelsUpAtTheNextUpdateWithoutNewExperience) {
    wallet.AddCurrency("Stones", 18);
    Frames(1);
    EXPECT_TRUE(selections.asked.empty());
    stats.reduction.value = 1.25;  // thresholds 0, 16, 48
    stats.reduction.Initialize();
    // Adding 0 leaves 18 stones, so the level comes from the lowered threshold alone: 18 is past
    // 16 but short of 48.
    wallet.AddCurrency("Stones", 0);
    Frames(1);
    EXPECT_EQ(selections.asked, std::vector<int>{1});
}

}  // namespace
