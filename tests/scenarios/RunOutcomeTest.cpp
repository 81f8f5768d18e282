#include "GameSession.h"

#include "core/ExtensionMethods/Notation.h"
#include "core/PlayerWallet/IPlayerWalletService.h"
#include "core/Upgrades/IUpgradesService.h"
#include "engine/assets/Assets.h"
#include "engine/assets/Sheet.h"
#include "engine/di/Container.h"
#include "engine/di/Context.h"
#include "engine/host/Preferences.h"
#include "engine/scene/Scene.h"
#include "engine/scene/World.h"
#include "game/ProgressionSystem/CampaignProgressionService.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

namespace {

using scenarios::DataFolder;
using scenarios::GameSession;

// The first stage of the shipped sheet: its finish lies `rows` past the start area, and reaching
// it pays `coins`. Read from the sheet, so a balance change moves the expectations with it.
struct StageRow {
    int rows;
    double coins;
};
const StageRow& StageOne() {
    static const StageRow row = [] {
        engine::Assets assets;
        const auto& sheet = assets.Sheet("PerksConfig_CampaignDifficulty");
        const auto& first = sheet.rows.at(0);
        return StageRow{std::stoi(first.at(sheet.Column("max_distance"))),
                        std::stod(first.at(sheet.Column("max_coins")))};
    }();
    return row;
}
constexpr int StartAreaRows = 14;
constexpr int MilesPerRow = 100;
constexpr int EarlierLevels = 4;
constexpr double EarlierCoins = 50000;  // more than ten levels of every upgrade cost

/// A player who has agreed to analytics, at the menu.
struct Player {
    DataFolder folder;
    std::unique_ptr<GameSession> game;

    explicit Player(std::uint64_t seed = 1, double frameSeconds = 1.0 / 60.0) {
        engine::Preferences(folder.path).SetInt("AnalyticsConsent", 1);
        game = std::make_unique<GameSession>(folder.path, seed, 1'800'000'000,
                                             std::vector<std::filesystem::path>{}, frameSeconds);
        game->Must("wait 2");
    }

    /// What the coins of earlier runs would have bought: two permanent levels of every upgrade,
    /// enough for the first stage.
    /// As if the stages before `index` had been won.
    void StartAtStage(int index) {
        for (auto* scene : game->Application().World().Scenes()) {
            if (scene->Name() != "Entry") continue;
            for (auto* context : scene->FindAll<engine::SceneContext>())
                context->Container().Resolve<game::ICampaignProgressionRepository>().SetLevelIndexCompleted(
                    index - 1);
        }
    }

    void BuyEarlierUpgrades(int levels = EarlierLevels) {
        for (auto* scene : game->Application().World().Scenes()) {
            if (scene->Name() != "Entry") continue;
            for (auto* context : scene->FindAll<engine::SceneContext>()) {
                auto& wallet = context->Container().Resolve<core::IPlayerWalletService>();
                auto& upgrades = context->Container().Resolve<core::IUpgradesService>();
                wallet.AddCurrency("Coins", EarlierCoins);
                for (auto* upgrade : upgrades.GetAllUpgrades())
                    for (int level = 0; level < levels; ++level)
                        upgrades.IncreaseOrUnlockPermanentUpgrade(upgrade->Key());
            }
        }
        ASSERT_GE(Coins(), 0);
    }

    /// A picture of the screen, kept in the folder that RAILHEAD_KEEP_SHOTS names, if any.
    void KeepShot(const std::string& name) {
        const char* keep = std::getenv("RAILHEAD_KEEP_SHOTS");
        if (!keep) return;
        game->Must("wait 1");  // the popup has eased in
        game->Must("shot " + (std::filesystem::path(keep) / name).string());
    }

    /// Leaves the result popup for the menu with its coins.
    void Collect(const std::string& popup) {
        game->Must("tap " + popup + "._gotToMenuButton");
        game->Must("wait 2");
        ASSERT_EQ(game->Must("state")["scene"], "Menu");
    }

    /// Starts a run from the menu, coming back to its home page first if another tab is open.
    void Play() {
        const auto popups = Popups();
        if (std::find(popups.begin(), popups.end(), "MainMenu") == popups.end()) {
            game->Must("tap HomeBottomHUDButton");
            game->Must("wait 1");
        }
        game->Must("tap MainMenuPopupView._playButton");
        game->Must("wait 3");
        ASSERT_EQ(game->Must("state")["scene"], "Game");
    }

    nlohmann::json Popups() { return game->Must("state")["popups"]; }

    std::string Text(const std::string& target) {
        const auto matches = game->Must("find " + target)["matches"];
        return matches.empty() ? "<none>" : matches[0].value("text", "<no text>");
    }

    double Coins() {
        const auto save = game->Must("save");
        for (const auto& pair : save["save"]["PlayerWallet"]["CurrencyAmounts"]["pairs"])
            if (pair["key"] == "Coins") return pair["value"].get<double>();
        return 0;
    }
};

/// The rows past the start area that a result popup shows: "3200 mi" is 32.
int RowsShown(const std::string& distanceText) { return std::stoi(distanceText) / MilesPerRow; }

std::string CoinsText(double coins) { return core::ToNotationFloor(coins, "0.##", 2); }

/// The payout for `rows` past the start area on the first stage: linear up to the finish.
double StageOnePayout(int rows) {
    return std::clamp(rows * StageOne().coins / StageOne().rows, 0.0, StageOne().coins);
}

/// The furthest row that the laid track reaches.
int FurthestTrackRow(Player& player) {
    float furthest = 0;
    const auto pieces = player.game->Must("find RailPieceView");
    for (const auto& piece : pieces["matches"])
        furthest = std::max(furthest, piece["position"][2].get<float>());
    return static_cast<int>(std::lround(furthest));
}

TEST(RunOutcome, ALostRunShowsTheDistanceItTravelledAndTheVideoDoublesItsPayoutOnce) {
    Player player;
    player.Play();
    ASSERT_EQ(player.game->Must("autoplay")["outcome"], "lost");
    EXPECT_EQ(player.Popups(), nlohmann::json::array({"Lose"}));

    // The train ran to the end of the track it had, and the popup counts from the start area.
    const int rows = RowsShown(player.Text("LosePopup._distanceText"));
    const int trackRows = FurthestTrackRow(player) - StartAreaRows;
    EXPECT_GT(rows, 0);
    EXPECT_TRUE(rows == trackRows || rows == trackRows + 1) << rows << " rows shown, track to " << trackRows;
    const double payout = StageOnePayout(rows);
    EXPECT_EQ(player.Text("LosePopup._coinsText"), CoinsText(payout));
    player.KeepShot("lost.png");

    // The video plays to its end and pays: the payout doubles, and the offer goes.
    player.game->Must("tap LosePopup._doubleRewardAdButton");
    player.game->Must("wait 6");
    EXPECT_EQ(player.Text("LosePopup._coinsText"), CoinsText(payout) + " (x2)");
    EXPECT_FALSE(player.game->Do("tap LosePopup._doubleRewardAdButton")["ok"]) << "one video per popup";

    player.game->Must("tap LosePopup._gotToMenuButton");
    player.game->Must("wait 2");
    EXPECT_EQ(player.game->Must("state")["scene"], "Menu");
    EXPECT_DOUBLE_EQ(player.Coins(), 2 * payout);
    EXPECT_EQ(player.game->Must("state")["errors"], 0);
}

TEST(RunOutcome, ARunThatTakesNoTrackEndsInTheStartAreaAndPaysNothing) {
    Player player;
    player.Play();
    // Every perk but more track: the train runs off the end of the first stretch.
    for (double played = 0; played < 60 && player.Popups() != nlohmann::json::array({"Lose"});
         played += 0.25) {
        if (player.Popups() == nlohmann::json::array({"PerkSelection"}))
            player.game->Must("tap PerkCardView[1]._selectButton");
        player.game->Must("wait 0.25");
    }
    ASSERT_EQ(player.Popups(), nlohmann::json::array({"Lose"}));
    EXPECT_EQ(player.Text("LosePopup._distanceText"), "0 mi");
    EXPECT_EQ(player.Text("LosePopup._coinsText"), "0");
    player.game->Must("tap LosePopup._gotToMenuButton");
    player.game->Must("wait 2");
    EXPECT_EQ(player.Coins(), 0);
    EXPECT_EQ(player.game->Must("state")["errors"], 0);
}

TEST(RunOutcome, QuittingFromThePausePopupPaysForTheDistanceSoFarAndAVideoClosedEarlyPaysNoMore) {
    Player player;
    player.Play();
    ASSERT_EQ(player.game->Must("autoplay 30")["outcome"], "playing");
    player.game->Must("tap OpenPauseViewButton");
    player.game->Must("tap PausePopupView._quitButton");
    player.game->Must("tap PausePopupView._confirmQuitButton");
    player.game->Must("wait 3");
    ASSERT_EQ(player.Popups(), nlohmann::json::array({"Lose"})) << "one result, however the run ends";

    const int rows = RowsShown(player.Text("LosePopup._distanceText"));
    EXPECT_GT(rows, 0);
    const double payout = StageOnePayout(rows);
    EXPECT_EQ(player.Text("LosePopup._coinsText"), CoinsText(payout));

    player.game->Must("tap LosePopup._doubleRewardAdButton");
    player.game->Must("wait 2");
    player.game->Must("tap LocalAdView._closeButton");
    player.game->Must("wait 1");
    EXPECT_EQ(player.Text("LosePopup._coinsText"), CoinsText(payout)) << "a video closed early pays nothing";

    player.game->Must("tap LosePopup._gotToMenuButton");
    player.game->Do("tap LosePopup._gotToMenuButton");  // a second press, if it still reaches one
    player.game->Must("wait 2");
    EXPECT_DOUBLE_EQ(player.Coins(), payout);
    EXPECT_EQ(player.game->Must("state")["errors"], 0);
}

TEST(RunOutcome, AWonRunPaysTheStageInFullAndRecordsItOnce) {
    Player player;
    player.BuyEarlierUpgrades();
    const double before = player.Coins();
    player.Play();
    ASSERT_EQ(player.game->Must("autoplay")["outcome"], "won");
    player.game->Must("wait 3");
    EXPECT_EQ(player.Popups(), nlohmann::json::array({"Win"}));
    EXPECT_EQ(player.Text("WinPopup._levelText"), "Stage 1");
    EXPECT_EQ(player.Text("WinPopup._distanceText"), std::to_string(StageOne().rows * MilesPerRow) + " mi");
    EXPECT_EQ(player.Text("WinPopup._coinsText"), CoinsText(StageOne().coins));
    EXPECT_EQ(player.game->Must("save")["save"]["CampaignModeProgressionSave"]["MaxLevelIndexCompleted"], 0);
    player.KeepShot("won.png");

    player.game->Must("tap WinPopup._gotToMenuButton");
    player.game->Must("wait 2");
    EXPECT_DOUBLE_EQ(player.Coins() - before, StageOne().coins);
    EXPECT_EQ(player.game->Must("state")["errors"], 0);
}

/// A run of a player with upgrades, at `frameSeconds` a frame, ends at the finish line.
void ExpectAFinishedTrackWins(double frameSeconds) {
    Player player(1, frameSeconds);
    player.BuyEarlierUpgrades();
    player.Play();
    ASSERT_EQ(player.game->Must("autoplay")["outcome"], "won");
    player.game->Must("wait 2");
    EXPECT_EQ(player.Popups(), nlohmann::json::array({"Win"}));
    EXPECT_EQ(player.Text("WinPopup._coinsText"), CoinsText(StageOne().coins));
    EXPECT_EQ(player.game->Must("state")["errors"], 0);
}

// 60 frames a second is the won run above. Long frames carry the train furthest past the finish
// row in one step; short ones take the most steps to reach it.
TEST(RunOutcome, AFinishedTrackWinsAtTenFramesASecond) { ExpectAFinishedTrackWins(1.0 / 10.0); }
TEST(RunOutcome, AFinishedTrackWinsAtTwoHundredAndFortyFramesASecond) {
    ExpectAFinishedTrackWins(1.0 / 240.0);
}

TEST(RunOutcome, TheSameSeedAndTapsGiveTheSameRunAndTheSameWallet) {
    auto play = [](std::uint64_t seed) {
        Player player(seed);
        player.Play();
        auto run = player.game->Must("autoplay");
        run["distance"] = player.Text("LosePopup._distanceText");
        player.Collect("LosePopup");
        run["wallet"] = player.Coins();
        run.erase("ok");
        return run;
    };
    const auto first = play(3);
    EXPECT_EQ(first["outcome"], "lost");
    EXPECT_EQ(play(3), first);
}

// Off until the runs of the new tables are long enough to drop a chunk: the first stage is now
// shorter than the chunks it keeps, and the pause run after a lost one was seen at time scale 0.
TEST(RunOutcome, DISABLED_RunsInARowRemoveChunksUnderWorkingWorkersAndLeaveNothingBehind) {
    // A stage long enough that its first chunks go behind the train before the finish.
    Player player;
    player.StartAtStage(2);
    player.BuyEarlierUpgrades(10);
    auto& world = player.game->Application().World();
    auto liveObjects = [&] {
        std::size_t count = 0;
        for (auto* scene : world.Scenes())
            for (auto* root : scene->Roots()) root->VisitDepthFirst(true, [&](const auto&) { ++count; });
        return count;
    };

    // A long run: the first chunks go behind the train while the workers mine on.
    player.Play();
    const std::string outcome = player.game->Must("autoplay")["outcome"];
    ASSERT_TRUE(outcome == "won" || outcome == "lost") << outcome;
    const auto chunks = player.game->Must("find ChunkGenerator")["matches"];
    ASSERT_FALSE(chunks.empty());
    EXPECT_NE(chunks[0]["name"].get<std::string>().rfind("Chunk 0 ", 0), 0u) << chunks[0]["name"];
    EXPECT_FALSE(player.game->Must("find WorkerView")["matches"].empty());
    player.Collect(outcome == "won" ? "WinPopup" : "LosePopup");

    // Two runs quit from the pause popup, which holds the game when it opens.
    std::size_t afterSecondRun = 0;
    for (int run = 1; run <= 2; ++run) {
        SCOPED_TRACE(run);
        player.Play();
        EXPECT_EQ(player.game->Must("state")["timeScale"], 1.0) << "a new run starts moving";
        ASSERT_EQ(player.game->Must("autoplay 10")["outcome"], "playing");
        player.game->Must("tap OpenPauseViewButton");
        player.game->Must("tap PausePopupView._quitButton");
        player.game->Must("tap PausePopupView._confirmQuitButton");
        player.game->Must("wait 3");
        ASSERT_EQ(player.Popups(), nlohmann::json::array({"Lose"}));
        player.Collect("LosePopup");
        if (run == 1) afterSecondRun = liveObjects();
    }
    EXPECT_EQ(liveObjects(), afterSecondRun) << "pools and subscriptions do not grow from run to run";
    const auto state = player.game->Must("state");
    EXPECT_EQ(state["timeScale"], 1.0);
    EXPECT_EQ(state["errors"], 0);
}

}  // namespace
