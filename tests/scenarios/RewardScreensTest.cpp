/*
 * Opens the reward claim and reward chances popups over a real menu and checks their texts and how
 * they close. The fixture first brings a fresh data folder to a state where the menu is uncovered,
 * which takes two sessions on that folder. Each test then shows a popup through the menu's own
 * container, drives it with text commands and expects to be left with the main menu alone.
 */
#include "GameSession.h"

#include "core/DiExtensions/DynamicDiContainerResolver.h"
#include "core/Popups/IPopupService.h"
#include "engine/di/Context.h"
#include "engine/host/Preferences.h"
#include "game/Rewards/RewardScreens.h"
#include "game/Rewards/RewardServices.h"
#include "game/Tutorial/TutorialTypes.h"

#include <gtest/gtest.h>

// No screen of the game opens the reward screens yet, so this fixture brings them up in the real
// menu, with the folder that registers them, and claims through them as a player would.

namespace {

using scenarios::AllFeatures;
using scenarios::DataFolder;
using scenarios::GameSession;

// The folder is declared before the game so that it is destroyed after it; the session works in
// that folder until its end.
struct RewardScreens : ::testing::Test {
    DataFolder folder;
    std::unique_ptr<GameSession> game;

    RewardScreens() {
        // Written before the first session starts, so that session already finds the consent
        // answered.
        engine::Preferences(folder.path).SetInt("AnalyticsConsent", 1);
        Start();
        // Completing the tutorial needs a container, hence a running game; the second start then
        // reads the result from the same folder.
        Menu().Resolve<game::ITutorialRepository>().SetTutorialComplete(game::TutorialType::StartTutorial);
        game->Must("quit");
        Start();  // with the tutorial done, nothing covers the menu
        game->Must("tap LocalNotificationsOnStartPopupView._declineButton");  // the prompt it offers
        game->Must("wait 1");
    }
    void Start() {
        // Ends the old session before the new one is built. Assignment alone would construct the
        // second while the first still had the folder open.
        game.reset();
        game = std::make_unique<GameSession>(
            folder.path, 1, 1'800'000'000,
            std::vector<std::filesystem::path>{AllFeatures(), RAILHEAD_SOURCE_ASSETS});
        game->Must("wait 3");
    }
    // Looked up on every call, since a restart replaces the world and a kept reference would
    // dangle.
    engine::Container& Menu() {
        auto& project = engine::ProjectContext::Find(game->Application().World())->Container();
        return project.Resolve<core::DynamicDiContainerResolver>().GetContainer();
    }
    std::shared_ptr<game::IRewardGiverHandler> Reward(const char* currency, double amount) {
        return Menu().Resolve<game::IRewardGiverService>().GetRewardGiver({"Currency", currency, amount});
    }
    // The shot goes to the test's folder, and is copied out only when the environment variable
    // names a place to keep it.
    void Shot(const std::string& name) {
        game->Must("shot " + (folder.path / name).string());
        if (const char* keep = std::getenv("RAILHEAD_KEEP_SHOTS"))
            std::filesystem::copy_file(folder.path / name, std::filesystem::path(keep) / name,
                                       std::filesystem::copy_options::overwrite_existing);
    }
};

TEST_F(RewardScreens, EqualRewardsShareACardAndOnePressDuringThePopInClaimsThemAll) {
    Menu().Resolve<core::IPopupService>().Show(
        core::PopupName::RewardClaim, std::make_shared<game::RewardClaimPopupParameters>(std::vector{
                                          Reward("Coins", 100), Reward("Coins", 50), Reward("Gems", 5)}));
    // Short enough that the cards are still popping in when the button is tapped.
    game->Must("wait 0.2");
    const auto amounts = game->Must("find RewardCardView._rewardAmount")["matches"];
    // Three rewards give two cards: 100 and 50 coins merge into 150, and the 5 gems stand alone.
    ASSERT_EQ(amounts.size(), 2u);
    EXPECT_EQ(amounts[0]["text"], "5") << "gems first, in the comparer's order";
    EXPECT_EQ(amounts[1]["text"], "150");
    game->Must("tap RewardClaimPopupView._claimButton");
    game->Must("wait 1");
    EXPECT_EQ(game->Must("state")["popups"], nlohmann::json::array({"MainMenu"}))
        << "one press skips the pop-in and plays every reward";

    Menu().Resolve<core::IPopupService>().Show(core::PopupName::RewardClaim,
                                               std::make_shared<game::RewardClaimPopupParameters>(
                                                   std::vector{Reward("Coins", 20), Reward("Gems", 2)}));
    // Long enough for the pop-in to end, so this tap takes the other path through the claim
    // button.
    game->Must("wait 2");
    Shot("reward-claim.png");
    game->Must("tap RewardClaimPopupView._claimButton");
    game->Must("wait 1");
    EXPECT_EQ(game->Must("state")["popups"], nlohmann::json::array({"MainMenu"})) << "after the pop-in, too";
    EXPECT_EQ(game->Must("state")["errors"], 0);
}

TEST_F(RewardScreens, ChancesShowTwoDigitsADashForNothingAndNoAmountOfOne) {
    using Chances = game::RewardsChancesPopupPresenter::Parameters;
    // The chances cover padding (12.5 to 12.50), rounding up (87.496 to 87.50) and a value that
    // would round to 0.00, which shows as a dash.
    Menu().Resolve<core::IPopupService>().Show(
        core::PopupName::RewardsChances,
        std::make_shared<Chances>(std::vector<game::RewardChanceData>{{{"Currency", "Coins", 250}, 12.5},
                                                                      {{"Currency", "Gems", 1}, 87.496},
                                                                      {{"Currency", "Gems", 3}, 0.004}}));
    game->Must("wait 1");
    Shot("reward-chances.png");
    const auto chances = game->Must("find RewardChanceSlot._probabilityText")["matches"];
    ASSERT_EQ(chances.size(), 3u);
    EXPECT_EQ(chances[0]["text"], "12.50%");
    EXPECT_EQ(chances[1]["text"], "87.50%");
    EXPECT_EQ(chances[2]["text"], "-");
    const auto names = game->Must("find RewardChanceSlot._rewardNameText")["matches"];
    // Searching backwards from position 0 can match only at the start, so this asks whether the
    // name begins with the amount.
    EXPECT_EQ(names[0]["text"].get<std::string>().rfind("250 ", 0), 0u) << names[0];
    EXPECT_EQ(names[1]["text"].get<std::string>().find_first_of("0123456789"), std::string::npos) << names[1];
    game->Must("tap RewardsChancesPopupView.CloseButton");
    game->Must("wait 1");
    EXPECT_EQ(game->Must("state")["popups"], nlohmann::json::array({"MainMenu"}));
}

}  // namespace
