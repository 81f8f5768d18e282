/*
 * Checks how a sheet of upgrade rows is grouped into upgrades with values per level, and how the
 * view data of an upgrade is looked up by key. The sheet must be filled in before ParseData() is
 * called, and the upgrades are read after it.
 */
#include "game/Upgrades/UpgradesConfig.h"
#include "game/Upgrades/UpgradesViewConfig.h"

#include <gtest/gtest.h>

namespace {

TEST(UpgradesConfig, RowsOfAnIdAreItsLevelsInSheetOrder) {
    game::UpgradesConfig config;
    // The data is stored by column, so a row is read down the lists at one index. Speed owns rows
    // 0, 2 and 4, which gives it effects 0, 10 and 20 and a top level of 2, although other ids
    // stand between them.
    config.Sheet.columns = {{"Speed", "Carry", "Speed", "Solo", "Speed"},
                            {0, 0, 1, 0, 2},
                            {0, 5, 10, 7, 20},
                            {0, 0, 15, 0, 30},
                            {0, 0, 100, 0, 200}};
    config.ParseData();
    const auto& upgrades = config.GetUpgrades();
    ASSERT_EQ(upgrades.size(), 3u);
    EXPECT_EQ(upgrades[0]->Key(), "Speed");  // in the order of first appearance
    EXPECT_EQ(upgrades[1]->Key(), "Carry");
    EXPECT_EQ(upgrades[2]->Key(), "Solo");
    EXPECT_EQ(upgrades[0]->MaxLevel(), 2);
    EXPECT_EQ(upgrades[0]->EffectPerLevel(), (std::vector<double>{0, 10, 20}));
    EXPECT_EQ(upgrades[0]->PermanentCostPerLevel()[2].Amount, 200);
    EXPECT_EQ(upgrades[0]->TemporaryCostPerLevel()[1].Type, "Coins");
    // Solo has a single row, level 0, so its top level is 0 and not 1.
    EXPECT_EQ(upgrades[2]->MaxLevel(), 0);
    EXPECT_EQ(upgrades[0]->GroupKey(), "CampaignMode");
}

TEST(UpgradesViewConfig, TheFirstEntryOfAKeyIsUsedAndAMissingKeyIsAnError) {
    game::UpgradesViewConfig views;
    views.UpgradesViewData = {{.Key = "Speed", .Title = "First"}, {.Key = "Speed", .Title = "Second"}};
    // A duplicate key is no error: the earlier entry hides the later one.
    EXPECT_EQ(views.GetViewData("Speed").Title, "First");
    EXPECT_THROW(views.GetViewData("Carry"), std::out_of_range);
}

}  // namespace
