/*
 * Instantiates the QuestRow prefab and checks what the quest view writes into its labels, images
 * and overlays. The view is driven directly, with no quest behind it, and results are read from
 * the row's named children. The assets are also installed as the global resource set while a test
 * runs.
 */
#include "engine/assets/Assets.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "game/Quests/QuestView.h"
#include "game/Rewards/RewardServices.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

struct Icons final : game::IRewardViewService {
    std::string GetRewardIcon(const game::RewardData& reward) override { return "icon_" + reward.RewardId; }
    std::string GetRewardNameWithRarity(const game::RewardData&) override { return {}; }
    std::string GetRewardName(const game::RewardData&) override { return {}; }
};

struct Row : testing::Test {
    // Runs after the member initialisers below, so the assets already exist.
    Row() { engine::resources::Use(assets.get()); }
    // The body runs before the members are destroyed, so the global pointer is cleared while the
    // assets are still alive.
    ~Row() override { engine::resources::Use(nullptr); }

    engine::GameObject& Part(const char* name) { return *row.FindByPath(name); }
    std::string Text(const char* name) { return Part(name).GetComponent<engine::ui::Text>()->text; }

    // Each initialiser below builds on the ones above it, so the order has to stay.
    engine::World world{std::make_shared<engine::SimulatedWallClock>(0), 1};
    engine::Scene& scene = world.CreateScene("Menu");
    std::unique_ptr<engine::Assets> assets =
        engine::Assets::FromFolders({RAILHEAD_TEST_DATA "/game/Quests/fixtures", RAILHEAD_SOURCE_ASSETS});
    engine::GameObject& row = assets->Instantiate("QuestRow", scene, [](engine::GameObject&) {});
    game::QuestView& view = *row.GetComponent<game::QuestView>();
};

TEST_F(Row, ProgressReadsDownAndTheGoalUpAndTheRewardShowsItsIconAndAmount) {
    // Progress is cut down and the goal rounded up, so unfinished progress cannot read as equal to
    // its goal.
    view.UpdateProgress({false, 1234.567, 5000.001});
    EXPECT_EQ(Text("Progress"), "1.23K/5.01K");
    // The bar gets the raw numbers, without the label's rounding.
    const auto& bar = *Part("Bar").GetComponent<engine::ui::Slider>();
    EXPECT_FLOAT_EQ(bar.maxValue, 5000.001f);
    EXPECT_FLOAT_EQ(bar.Value(), 1234.567f);

    view.SetDescription(12.341, "GENERIC_LEVEL");  // "Level {0}"
    EXPECT_EQ(Text("Description"), "Level 13");

    Icons icons;
    // Needed before SetReward, which takes the icon's name from this service.
    view.Init(icons);
    // The amount loses its fraction, 2.999 showing as 2.
    view.SetReward({"Currency", "Gems", 2.999});
    EXPECT_EQ(Part("Icon").GetComponent<engine::ui::Image>()->sprite, "icon_Gems");
    EXPECT_EQ(Text("Amount"), "2");
}

TEST_F(Row, TheBadgesFollowTheQuestTypeAndTheOverlaysTheirFlags) {
    struct Case {
        int type;
        bool premium, premiumPlus;
    };
    // The cases share one view and build on each other: type 7 expects the badge that type 2 left
    // on, and type 0 then clears it.
    for (auto [type, premium, premiumPlus] :
         {Case{1, true, false}, {2, false, true}, {7, false, true}, {0, false, false}}) {
        SCOPED_TRACE(type);
        view.SetType(type);  // 7 is no type: the badges stay as they were
        EXPECT_EQ(Part("Premium").ActiveSelf(), premium);
        EXPECT_EQ(Part("PremiumPlus").ActiveSelf(), premiumPlus);
    }
    // One overlay goes on and the other off, so mixing up the two would fail.
    view.UpdateLockedState(true);
    view.EnableAdButton(false);
    EXPECT_TRUE(Part("Locked").ActiveSelf());
    EXPECT_FALSE(Part("Ad").ActiveSelf());
}

}  // namespace
