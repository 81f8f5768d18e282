/*
 * Checks the shipped balance data for mistakes that would load without complaint but spoil the
 * game. Each test loads the real configs and compares them with each other: upgrades and perks
 * with their view data, stages with the stage before, and the first stage's pay with the cheapest
 * upgrade. Loops name the key, level or perk at hand in a trace, so a failure points at the entry
 * to correct.
 */
#include "core/ExtensionMethods/Notation.h"
#include "core/Formatting/NumberFormat.h"
#include "core/UsageLimit/LimitsConfig.h"
#include "engine/assets/Assets.h"
#include "engine/assets/Sheet.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "game/GameplayPerks/CampaignPerkConfig.h"
#include "game/GameplayPerks/CampaignPerkExperienceConfig.h"
#include "game/GameplayPerks/PerkSelectionPopupPresenter.h"
#include "game/GameplayPerks/PerksViewConfig.h"
#include "game/Upgrades/UpgradesConfig.h"
#include "game/Upgrades/UpgradesViewConfig.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

namespace {

// The shipped balance, read as the game reads it: the things a designer's slip would break.
struct ShippedData : testing::Test {
    engine::Assets assets;
};

TEST_F(ShippedData, EveryUpgradeTheStatsReadIsSoldAndShown) {
    auto upgrades = assets.Load<game::UpgradesConfig>("UpgradesConfig");
    auto views = assets.Load<game::UpgradesViewConfig>("UpgradesViewConfig");
    for (const char* key :
         {"WorkerMovementSpeed", "WorkerMiningSpeed", "WorkerCarryingCapacity", "TrainSpeedReduction",
          "TrainAccelerationReduction", "TrainPassiveExp", "ResourceConversion_01", "PerkCostReduction"}) {
        SCOPED_TRACE(key);
        // Searches by key, so the order of the upgrades in the config does not matter.
        EXPECT_TRUE(std::ranges::any_of(upgrades->GetUpgrades(),
                                        [&](const auto& upgrade) { return upgrade->Key() == key; }));
    }
    for (const auto& upgrade : upgrades->GetUpgrades()) {
        SCOPED_TRACE(upgrade->Key());
        // This is the opposite direction to the list above: whatever is sold must also have view
        // data, and the lookup must not throw.
        EXPECT_NO_THROW(views->GetViewData(upgrade->Key()));
        EXPECT_GT(upgrade->MaxLevel(), 0);
        // Begins at level 2 because each price is compared with the one before it and level 1 is
        // the first that is bought. The index runs up to MaxLevel itself, so the table needs
        // MaxLevel + 1 entries.
        for (int level = 2; level <= upgrade->MaxLevel(); ++level)
            EXPECT_GT(upgrade->PermanentCostPerLevel()[level].Amount,
                      upgrade->PermanentCostPerLevel()[level - 1].Amount);
    }
}

TEST_F(ShippedData, StagesGetLongerAndPayMoreAndTheFirstRunBuysAnUpgrade) {
    game::PerksConfig_CampaignDifficulty columns;
    engine::assets::ReadContext context(&assets);
    // Fills one list for each column of the sheet, so the same index in each list belongs to the
    // same stage.
    engine::assets::ReadColumns(assets.Sheet("PerksConfig_CampaignDifficulty"), columns, context);
    // With fewer than two stages the loop would compare nothing and pass, so the test stops here
    // instead.
    ASSERT_GE(columns.max_distance.size(), 2u);
    for (std::size_t stage = 1; stage < columns.max_distance.size(); ++stage) {
        EXPECT_GT(columns.max_distance[stage], columns.max_distance[stage - 1]);
        EXPECT_GT(columns.max_coins[stage], columns.max_coins[stage - 1]);
        // Difficulty may stay level from one stage to the next, while distance and coins must
        // rise.
        EXPECT_GE(columns.difficulty[stage], columns.difficulty[stage - 1]);
    }
    auto upgrades = assets.Load<game::UpgradesConfig>("UpgradesConfig");
    // Starts above any real price. If no upgrade were found it would keep this value and fail the
    // check below.
    double cheapest = 1e300;
    for (const auto& upgrade : upgrades->GetUpgrades())
        cheapest = std::min(cheapest, upgrade->GetNextPermanentUpgradeCost().Amount);
    EXPECT_LE(cheapest, columns.max_coins[0] / 2);  // even a first run lost halfway buys one level
}

TEST_F(ShippedData, EveryPerkIsShownAndEveryChoiceOffersRail) {
    auto perks = assets.Load<game::CampaignPerkConfig>("CampaignPerkConfig");
    auto views = assets.Load<game::PerksViewConfig>("PerksViewConfig");
    auto experience = assets.Load<game::CampaignPerkExperienceConfig>("CampaignPerkExperienceConfig");
    // The fixed seed makes the twenty draws the same on each run, so a failure can be repeated.
    engine::Random random(1);
    for (int draw = 0; draw < 20; ++draw) {
        auto offered = perks->GetRandomPerks(3, random);
        ASSERT_EQ(offered.size(), 3u);
        // The rail perk is expected in the first place of the offer, not just somewhere among the
        // three.
        EXPECT_NE(offered[0]->FindStat("railPiece"), nullptr);
    }
    for (const auto& [group, members] : perks->PerksDataByGroup())
        for (const game::PerkData* perk : members) {
            SCOPED_TRACE(perk->Id);
            // Checked fatally because the lookup with at() below would throw for a missing id.
            ASSERT_TRUE(views->UpgradesViewData.contains(perk->Id));
            // The formatted text is not used. The formatter reports a bad placeholder through the
            // log, so an error count that rises during the call is the failure.
            const auto errors = engine::log::ErrorCount();
            game::PerkSelectionPopupPresenter::FormatDescription(
                views->UpgradesViewData.at(perk->Id).Description, *perk);
            EXPECT_EQ(engine::log::ErrorCount(), errors);  // no placeholder beyond the perk's values
        }
    const auto& thresholds = experience->Experience->exp;
    // Equal neighbours still count as sorted, so this only rules out a threshold lower than the
    // one before it.
    EXPECT_TRUE(std::ranges::is_sorted(thresholds));
    EXPECT_EQ(experience->GetLevelForExperience(0, 0, 1), 0);
}

TEST_F(ShippedData, EveryUpgradeHasThirtyLevelsAndEachRowShowsAGain) {
    auto upgrades = assets.Load<game::UpgradesConfig>("UpgradesConfig");
    auto views = assets.Load<game::UpgradesViewConfig>("UpgradesViewConfig");
    // An exact count, so adding or removing an upgrade means changing this line as well.
    EXPECT_EQ(upgrades->GetUpgrades().size(), 8u);
    for (const auto& upgrade : upgrades->GetUpgrades()) {
        SCOPED_TRACE(upgrade->Key());
        EXPECT_GE(upgrade->MaxLevel(), 30);
        const auto& view = views->GetViewData(upgrade->Key());
        // The gain as the rows print it: percentages with two decimals, the rest to three digits.
        for (int level = 0; level < upgrade->MaxLevel(); ++level) {
            SCOPED_TRACE(level);
            // The effect table is read from 0, the state before the first purchase, up to
            // MaxLevel, so it needs one entry more than there are levels.
            const double gain =
                (upgrade->EffectPerLevel()[level + 1] - upgrade->EffectPerLevel()[level]) * view.Multiplier;
            const std::string shown = view.AddPercentagePostfix ? core::FormatNumber(gain, "0.##")
                                                                : core::ToNotationFloor(gain, "0.##", 3);
            EXPECT_GT(gain, 0.0);
            // A gain can be above zero and still print as nothing: 0.004 percent with two decimals
            // shows as 0, and the player would pay for a row that promises no change.
            EXPECT_NE(shown, "0");
        }
    }
}

TEST_F(ShippedData, TwentyStagesAndFourteenPerksOverEverySevenStats) {
    game::PerksConfig_CampaignDifficulty columns;
    engine::assets::ReadContext context(&assets);
    engine::assets::ReadColumns(assets.Sheet("PerksConfig_CampaignDifficulty"), columns, context);
    EXPECT_GE(columns.max_distance.size(), 20u);

    auto perks = assets.Load<game::CampaignPerkConfig>("CampaignPerkConfig");
    // Gathers the stats of all perks together; a set, because several perks may raise the same
    // stat.
    std::set<std::string> stats;
    std::size_t count = 0;
    for (const auto& [group, members] : perks->PerksDataByGroup())
        for (const game::PerkData* perk : members) {
            ++count;
            for (const auto& [stat, value] : perk->Stats) {
                stats.insert(stat);
                EXPECT_GT(value, 0.0) << perk->Id;  // a negative brake could stop or reverse the train
            }
        }
    EXPECT_GE(count, 14u);
    // Each of these seven stats needs at least one perk that raises it. Stats outside the list are
    // allowed and not reported.
    for (auto stat :
         {game::PerkStatId::WorkerCount, game::PerkStatId::WorkerMoveSpeed, game::PerkStatId::WorkerMineSpeed,
          game::PerkStatId::WorkerMineCapacity, game::PerkStatId::RailPiece,
          game::PerkStatId::TrainPassiveExp, game::PerkStatId::TrainBreak})
        EXPECT_TRUE(stats.contains(std::string(stat))) << stat;
}

TEST_F(ShippedData, TheShopsFreeGemsAreLimited) {
    auto limits = assets.Load<core::LimitsConfig>("AllLimitsConfig");
    const core::IUsageLimitConfig* gems = limits->GetDataFor("ShopFreeGems");
    // Stops the test when the entry is missing, since the lines below read through the pointer.
    ASSERT_NE(gems, nullptr);
    EXPECT_EQ(gems->GetId(), "ShopFreeGems");
    // With a count of zero there would be nothing to claim, and the limit needs a period longer
    // than zero to count within.
    EXPECT_GT(gems->GetMaxCountPerPeriod(), 0);
    EXPECT_GT(gems->GetPeriodInSeconds(), 0);
}

}  // namespace
