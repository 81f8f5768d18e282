/*
 * Tests the service that works out the campaign's stats from base values, upgrade levels, chosen
 * perks and the seconds the train has been running. The fixture joins it to the upgrade and wallet
 * services over a fake command applier, with small fakes for the base values, perks and train
 * clock. Changes arrive as events: a finished perk selection, an upgrade change or a tick. The
 * service then recomputes, and the fixture records by name, in order, the stats that announce a
 * change. Initialize has to come first, and Dispose ends the subscriptions.
 */
#include "core/PlayerWallet/PlayerWalletEvents.h"
#include "core/PlayerWallet/PlayerWalletService.h"
#include "core/Upgrades/UpgradesEvents.h"
#include "core/Upgrades/UpgradesService.h"
#include "engine/base/Log.h"
#include "game/FakeCommandApplier.h"
#include "game/GameplayPerks/CampaignPerkEvents.h"
#include "game/PlayerWallet/PlayerWalletRepository.h"
#include "game/StatsAggregators/CampaignStatAggregatorService.h"
#include "game/Upgrades/UpgradesRepository.h"

#include <gtest/gtest.h>

#include <map>

namespace {

using namespace game;

// Upgrade effects: level 0 and level 1 of each key the stats read.
const std::map<std::string, std::pair<double, double>> Effects{
    {"WorkerMovementSpeed", {0.5, 1.0}},      {"WorkerMiningSpeed", {1, 2}},
    {"WorkerCarryingCapacity", {2, 4}},       {"TrainSpeedReduction", {0, 25}},
    {"TrainAccelerationReduction", {0, 100}}, {"TrainPassiveExp", {0.5, 1}},
    {"ResourceConversion_01", {10, 50}},      {"PerkCostReduction", {0, 25}}};

// Turns each entry of Effects into an upgrade with two levels, the first number for level 0 and
// the second for level 1, so a single buy moves a stat from one to the other.
struct Configured final : core::IUpgradesConfigurations {
    std::vector<std::shared_ptr<core::Upgrade>> upgrades;
    Configured() {
        for (const auto& [key, effect] : Effects)
            upgrades.push_back(std::make_shared<core::Upgrade>(
                key, "CampaignMode", std::vector<core::UpgradeCost>{{"Coins", 0}, {"Coins", 1}},
                std::vector<core::UpgradeCost>{{"Coins", 0}, {"Coins", 1}},
                std::vector<double>{effect.first, effect.second}));
    }
    const std::vector<std::shared_ptr<core::Upgrade>>& GetUpgrades() const override { return upgrades; }
};

struct Mining final : IBaseMiningStatConfig {
    int MinerCount() const override { return 2; }
    double MineSpeed() const override { return 1; }
    double MinerCapacity() const override { return 3; }
    double MinerMoveSpeed() const override { return 1.5; }
};

struct Speed final : IRailVehicleSpeedService {
    std::int64_t seconds = 0;
    engine::Subject<std::int64_t> progression;
    double GetBaseSpeed() const override { return 2.0; }
    double GetBaseAccel() const override { return 0.6; }  // per minute: 0.01 a second
    int GetMaxDistance() const override { return 100; }
    double GetMaxCoins() const override { return 50; }
    std::int64_t GetSpeedProgression() const override { return seconds; }
    engine::Observable<std::int64_t> GetSpeedProgressionUpdate() override { return progression; }
    // Adds the time before publishing, so a subscriber that calls GetSpeedProgression sees the
    // same number as the event carries.
    void Tick(std::int64_t by = 1) {
        seconds += by;
        progression.Publish(seconds);
    }
};

struct ChosenPerks final : IPerkService {
    std::vector<PerkData> chosen;
    void SelectPerk(std::string_view) override {}
    // Gives one value per chosen perk that has the stat, so repeated choices add up, and an empty
    // list when none has it.
    std::vector<double> GetPerkStats(std::string_view statId) const override {
        std::vector<double> values;
        for (const PerkData& perk : chosen)
            if (const double* value = perk.FindStat(statId)) values.push_back(*value);
        return values;
    }
    void StopPerksSelection() override {}
    void StartPerkSelection(int) override {}
    std::vector<const PerkData*> GetRandomPerks(int) override { return {}; }
    int GetPendingPerkAmount() const override { return 0; }
};

// The order of the members matters: the services take references to members above them. The
// lifetime comes last and so is destroyed first, before the list its subscriptions write to and
// the stats they listen to.
struct Stats : testing::Test {
    gametest::FakeCommandApplier save;
    PlayerWalletRepository walletRepository{save};
    core::PlayerWalletEvents walletEvents;
    core::PlayerWalletService wallet{walletRepository, walletEvents};
    Configured configured;
    UpgradesRepository upgradesRepository{save};
    core::UpgradesEvents upgradesEvents;
    core::UpgradesService upgrades{configured, upgradesRepository, upgradesEvents, wallet};
    Mining mining;
    CampaignPerkEvents perkEvents;
    ChosenPerks perks;
    Speed speed;
    CampaignStatAggregatorService service{upgrades, upgradesEvents, mining, perkEvents, perks, speed};
    std::vector<std::string> announced;
    engine::Lifetime lifetime;

    // The stat objects exist before the service is initialised, so subscribing here also catches
    // their first values.
    Stats() {
        upgrades.Initialize();
        for (const auto& [key, stat] : service.Stats())
            stat->OnChange().Subscribe(lifetime, [this, name = key] { announced.push_back(name); });
    }
    // GetStat returns null for an unknown key and after Dispose, and the result is used unchecked,
    // so call this with known keys on a live service.
    double Value(std::string_view key) { return service.GetStat(key)->CachedValue(); }
    void ChoosePerk(std::vector<std::pair<std::string, double>> stats) {
        // The perk joins the list before the event goes out, because the service reads the perk
        // stats while handling it.
        perks.chosen.push_back({"perk", std::move(stats), "Group"});
        perkEvents.OnPerkSelectionFinished().Publish();
    }
};

TEST_F(Stats, ARunStartsFromTheBaseValuesAndTheUpgradesLevelZero) {
    // The pointer may be fetched before Initialize: the stat reads 0 until then, and Initialize
    // fills the same object rather than replacing it.
    StatAggregator* fetchedEarly = service.GetStat(StatAggregatorId::MiningWorkerCount);
    EXPECT_EQ(fetchedEarly->CachedValue(), 0.0);
    service.Initialize();
    EXPECT_EQ(service.GetStat(StatAggregatorId::MiningWorkerCount), fetchedEarly);
    struct Case {
        std::string_view key;
        double value;
    };
    // Level 0 effects join the base: 1.5 + 0.5 = 2 for the move speed, 1 + 1 = 2 for mining, 3 + 2
    // = 5 for capacity. Percentages become factors: 1 + 10 / 100 = 1.1 for conversion, and a cost
    // reduction of 0 gives 1.
    for (auto [key, value] : {Case{"MiningWorkerCount", 2},
                              {"MiningWorkerMoveSpeed", 2.0},
                              {"MiningWorkerMineSpeed", 2},
                              {"MiningWorkerMineCapacity", 5},
                              {"RailPieceCount", 0},
                              {"RailVehicleSpeed", 2.0},
                              {"PassivePerkExp", 0.5},
                              {"MiningResourceConversion", 1.1},
                              {"PerkCostReduction", 1}}) {
        SCOPED_TRACE(key);
        EXPECT_DOUBLE_EQ(Value(key), value);
    }
    // Each announces its first value in the table's order; the rail allowance stays silent at 0.
    EXPECT_EQ(announced,
              (std::vector<std::string>{"MiningWorkerCount", "MiningWorkerMoveSpeed", "MiningWorkerMineSpeed",
                                        "MiningWorkerMineCapacity", "RailVehicleSpeed", "PassivePerkExp",
                                        "MiningResourceConversion", "PerkCostReduction"}));
}

TEST_F(Stats, PerksAddWholePercentsAndOnlyTheStatsThatMovedSpeak) {
    service.Initialize();
    announced.clear();
    ChoosePerk({{"railPiece", 1}});
    EXPECT_EQ(announced, std::vector<std::string>{"RailPieceCount"});
    EXPECT_EQ(Value("RailPieceCount"), 1);

    announced.clear();
    ChoosePerk({{"workerMoveSpeed", 50}, {"trainBreak", 100}, {"workerCount", 1}, {"railPiece", 2}});
    // The perk's 50 percent scales base and upgrade together: (1.5 + 0.5) * 1.5 = 3.
    EXPECT_DOUBLE_EQ(Value("MiningWorkerMoveSpeed"), 1.5 * 2.0);
    EXPECT_DOUBLE_EQ(Value("RailVehicleSpeed"), 1.0);  // 100 on the brake halves the speed
    EXPECT_EQ(Value("MiningWorkerCount"), 3);
    EXPECT_EQ(Value("RailPieceCount"), 3);
    // The names come in the order of the stats, not in the order the perk lists its effects.
    EXPECT_EQ(announced, (std::vector<std::string>{"MiningWorkerCount", "MiningWorkerMoveSpeed",
                                                   "RailPieceCount", "RailVehicleSpeed"}));
}

TEST_F(Stats, TheTrainSpeedsUpEachSecondAndASlowDriftIsAnnouncedOnceItBuildsUp) {
    service.Initialize();
    StatAggregator& train = *service.GetStat(StatAggregatorId::RailVehicleSpeed);
    speed.Tick(30);
    // The acceleration is per minute, so 30 seconds add 0.3 and give 2.3.
    EXPECT_DOUBLE_EQ(train.CachedValue(), 2.0 + 0.6 * 30 / 60);

    // With the acceleration halved by its upgrade the speed grows 0.005 a second: still announced.
    upgrades.IncreaseOrUnlockPermanentUpgrade("TrainAccelerationReduction");
    announced.clear();
    speed.Tick();
    EXPECT_EQ(announced, std::vector<std::string>{"RailVehicleSpeed"});

    // A brake of 900% makes it 0.0005 a second: the cached value waits for two seconds' worth.
    ChoosePerk({{"trainBreak", 900}});
    const double cached = train.CachedValue();
    announced.clear();
    speed.Tick();
    // A difference of 0.0005 is too little to store. It is measured from the cached value rather
    // than from the previous second, so the next tick brings it to 0.001 and it gets through.
    EXPECT_EQ(train.CachedValue(), cached);
    EXPECT_TRUE(announced.empty());
    speed.Tick();
    EXPECT_NEAR(train.CachedValue(), cached + 0.001, 1e-9);
    EXPECT_EQ(announced, std::vector<std::string>{"RailVehicleSpeed"});
}

TEST_F(Stats, BuyingAnUpgradeRecomputesItsStatsInsideTheBuy) {
    service.Initialize();
    announced.clear();
    upgrades.IncreaseOrUnlockPermanentUpgrade("ResourceConversion_01");
    // Read straight after the buy, so the recompute has to finish within that call: 1 + 50 / 100 =
    // 1.5.
    EXPECT_DOUBLE_EQ(Value("MiningResourceConversion"), 1.5);
    upgrades.IncreaseOrUnlockTemporaryUpgrade("TrainSpeedReduction");
    // A reduction divides: 2 / (1 + 25 / 100) = 1.6, not the 1.5 that taking off 25 percent would
    // give.
    EXPECT_DOUBLE_EQ(Value("RailVehicleSpeed"), 2.0 / 1.25);
    EXPECT_EQ(announced, (std::vector<std::string>{"MiningResourceConversion", "RailVehicleSpeed"}));
}

TEST_F(Stats, ASourceIdIsNoKeyAndTheStatsGoWithTheScene) {
    service.Initialize();
    const auto errors = engine::log::ErrorCount();
    EXPECT_EQ(service.GetStat("TrainSpeed"), nullptr);
    EXPECT_EQ(engine::log::ErrorCount(), errors + 1);
    StatAggregator* held = service.GetStat(StatAggregatorId::RailVehicleSpeed);
    service.Dispose();
    EXPECT_EQ(service.GetStat(StatAggregatorId::RailVehicleSpeed), nullptr);
    // Sixty seconds would raise the speed to 2.6 if the service still listened.
    speed.Tick(60);
    EXPECT_DOUBLE_EQ(held->CachedValue(), 2.0);  // still readable by whoever held it, and still
    EXPECT_EQ(speed.progression.SubscriberCount(), 0u);
    EXPECT_EQ(upgradesEvents.OnUpgradeChanged().SubscriberCount(), 0u);
}

}  // namespace
