/*
 * Drives a whole game session through text commands and checks the run scene, once by changing to
 * it directly and once by way of the menu's play button. Consent is stored before a session is
 * built, because start-up otherwise stops at the consent popup. Commands act on the views, while
 * services fetched from the "Entry" and "Game" contexts show what a tap changed underneath.
 */
#include "GameSession.h"

#include "core/PlayerWallet/IPlayerWalletService.h"
#include "core/SceneManagement/GameSceneHelper.h"
#include "core/Upgrades/IUpgradesService.h"
#include "core/Upgrades/Upgrade.h"
#include "engine/host/Preferences.h"
#include "game/Stats/IStatsAggregatorsService.h"
#include "game/Stats/StatAggregator.h"

#include <gtest/gtest.h>

namespace {

using scenarios::DataFolder;
using scenarios::GameSession;

TEST(Run, AStartedRunBuildsItsWorldAndRunsWithoutErrors) {
    DataFolder folder;
    engine::Preferences(folder.path).SetInt("AnalyticsConsent", 1);
    GameSession game(folder.path);
    game.Must("wait 2");
    core::GameSceneHelper::ChangeSceneAsync("Game", 0.25f, false);
    game.Must("wait 3");
    auto state = game.Must("state");
    EXPECT_EQ(state["scene"], "Game");
    EXPECT_EQ(state["errors"], 0);
    const auto shot = (folder.path / "run.png").string();
    game.Must("shot " + shot);
    // The copy is made only when the variable is set; the folder it names must already exist,
    // since copy_file creates no directories.
    if (const char* keep = std::getenv("RAILHEAD_KEEP_SHOTS"))
        std::filesystem::copy_file(shot, std::string(keep) + "/run.png",
                                   std::filesystem::copy_options::overwrite_existing);
}

}  // namespace

namespace {

TEST(Run, TheUpgradePanelOpensOverTheLowerScreenAndItsLevelsLiftTheRunningStats) {
    DataFolder folder;
    engine::Preferences(folder.path).SetInt("AnalyticsConsent", 1);
    GameSession game(folder.path);
    game.Must("wait 2");
    game.Service<core::IPlayerWalletService>("Entry").AddCurrency("Coins", 100);
    game.Must("tap MainMenuPopupView._playButton");
    game.Must("wait 3");
    ASSERT_EQ(game.Must("state")["scene"], "Game");
    // A closed panel is still found, with active false, so the first match can be read before it
    // opens.
    EXPECT_FALSE(game.Must("find TemporaryUpgradesPanel._panel")["matches"][0]["active"])
        << "it starts closed";
    EXPECT_TRUE(game.Must("find UpgradesNotificationIcon._badge")["matches"][0]["active"])
        << "its button says that a level is affordable";

    game.Must("tap TemporaryUpgradesPanel._openButton");
    game.Must("wait 0.5");
    const auto panel = game.Must("find TemporaryUpgradesPanel._panel")["matches"][0];
    ASSERT_TRUE(panel["active"]);
    // rect[1] is the top edge and y grows downwards: on a screen 960 high the panel must start
    // below 480.
    const double height = game.Application().Options().size.y;
    EXPECT_GT(panel["rect"][1].get<double>(), height * 0.5)
        << "the upper half, where the track runs, stays clear";
    ASSERT_EQ(game.Must("find TemporaryUpgradeView")["matches"].size(), 8u) << "a row per upgrade";

    auto* speed = game.Service<game::IStatsAggregatorsService>("Game").GetStat(
        game::StatAggregatorId::MiningWorkerSpeed);
    const double before = speed->CachedValue();
    game.Must("tap TemporaryUpgradeView[0]._buyButton");
    // Row 0 has to be the WorkerMovementSpeed upgrade; another row order breaks this check.
    EXPECT_EQ(
        game.Service<core::IUpgradesService>("Entry").GetUpgrade("WorkerMovementSpeed")->TemporaryLevel(), 1);
    // No wait separates the tap from this read, so the purchase must reach the cached value within
    // the tap itself.
    EXPECT_GT(speed->CachedValue(), before) << "the run's workers speed up at once";
    EXPECT_LT(game.Service<core::IPlayerWalletService>("Entry").GetCurrencyAmount("Coins"), 100);

    game.Must("tap TemporaryUpgradesPanel._closeButton");
    EXPECT_FALSE(game.Must("find TemporaryUpgradesPanel._panel")["matches"][0]["active"]);
    EXPECT_EQ(game.Must("state")["errors"], 0);
}

}  // namespace
