#include "GameSession.h"

#include "core/ExtensionMethods/Notation.h"
#include "core/PlayerWallet/IPlayerWalletService.h"
#include "core/Pooling/PoolService.h"
#include "core/Upgrades/IUpgradesService.h"
#include "engine/assets/Assets.h"
#include "engine/assets/Sheet.h"
#include "engine/base/Clock.h"
#include "engine/di/Container.h"
#include "engine/di/Context.h"
#include "engine/host/Preferences.h"
#include "engine/rx/Subject.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/World.h"
#include "engine/tasks/Time.h"
#include "engine/tween/Tweens.h"
#include "game/Pause/PauseService.h"
#include "game/ProgressionSystem/CampaignProgressionService.h"
#include "game/Workers/ResourceView.h"
#include "game/Workers/Worker.h"
#include "game/Workers/WorkerService.h"
#include "game/Workers/WorkerStateMachine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <ostream>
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
constexpr double EarlierCoins = 100000;  // more than ten levels of every upgrade cost
// A stage whose finish lies beyond the chunks a run keeps.
constexpr int LongStage = 3;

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

    /// Permanent levels of the upgrades named, bought with coins given for them.
    void BuyUpgrades(const std::vector<std::pair<std::string, int>>& levels) {
        auto& wallet = game->Service<core::IPlayerWalletService>("Entry");
        auto& upgrades = game->Service<core::IUpgradesService>("Entry");
        wallet.AddCurrency("Coins", EarlierCoins);
        for (const auto& [key, count] : levels)
            for (int level = 0; level < count; ++level) upgrades.IncreaseOrUnlockPermanentUpgrade(key);
        ASSERT_GE(Coins(), 0);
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
    const auto run = player.game->Must("autoplay");
    ASSERT_EQ(run["outcome"], "lost");
    EXPECT_EQ(player.Popups(), nlohmann::json::array({"Lose"}));
    // The player's account of the run: the track ran out, every piece its cards allowed laid.
    EXPECT_EQ(run["allowance"], run["pieces"]);
    EXPECT_GT(run["trackPerks"], 0);
    EXPECT_LE(run["trackPerks"], run["perks"]);
    EXPECT_GE(run["lastPerkSeconds"], run["firstPerkSeconds"]);
    EXPECT_GT(run["speed"], 0.0);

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

TEST(RunOutcome, APlayerWhoNeverTakesMoreTrackLosesWithoutLayingAPiece) {
    Player player;
    player.Play();
    const auto run = player.game->Must("autoplay no-rail");
    EXPECT_EQ(run["outcome"], "lost");
    EXPECT_GT(run["perks"], 0);  // perks came, and each time a helper was taken
    EXPECT_EQ(run["trackPerks"], 0);
    EXPECT_EQ(run["allowance"], 0);
    EXPECT_EQ(run["pieces"], 0);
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

/// Watches, frame by frame, the workers of the run under way: whether a chunk goes while a worker
/// walks to or mines a resource on it, and whether a worker stays off the navigation mesh.
class WorkerWatch {
public:
    explicit WorkerWatch(GameSession& game)
        : _workers(game.Service<game::WorkerService>("Game")),
          _pause(game.Service<game::PauseService>("Game")),
          _clock(game.Application().World().Clock()) {
        _hook = game.Application().World().On(engine::Phase::EndOfFrame, 0, [this] { Look(); });
    }

    int removedUnderWork = 0;   // resources that went with their chunk while a worker was at them
    double longestHeldOn = 0;   // seconds of game time a worker kept at a resource that had gone
    double longestOffMesh = 0;  // seconds of game time a worker stood off the mesh
    int pauseMismatches = 0;    // frames whose time scale disagrees with the paused flag

private:
    struct Seen {
        std::optional<engine::Handle<game::ResourceView>> atWork;
        std::optional<double> heldOnSince, offMeshSince;
    };

    void Look() {
        const double now = _clock.Time();
        if (_clock.TimeScale() != (_pause.IsGamePaused() ? 0.0 : 1.0)) ++pauseMismatches;
        const auto workers = _workers.Workers();
        _seen.resize(workers.size());
        for (std::size_t i = 0; i < workers.size(); ++i) {
            game::Worker& worker = *workers[i];
            Seen& seen = _seen[i];
            if (!worker.Exists()) continue;
            // Walking to it or mining it: a resource alive a frame ago and gone now went with its chunk.
            const bool working = worker.CurrentState == game::State::MineResource;
            const bool alive = worker.TaskState.CurrentResource.Alive();
            if (seen.atWork && !seen.atWork->Alive()) ++removedUnderWork;
            seen.atWork.reset();
            if (working && alive) seen.atWork = worker.TaskState.CurrentResource;
            Track(seen.heldOnSince, working && !alive, now, longestHeldOn);
            Track(seen.offMeshSince, !worker.IsOnNavMesh(), now, longestOffMesh);
        }
    }
    static void Track(std::optional<double>& since, bool holds, double now, double& longest) {
        if (!holds) {
            since.reset();
            return;
        }
        if (!since) since = now;
        longest = std::max(longest, now - *since);
    }

    game::WorkerService& _workers;
    game::PauseService& _pause;
    const engine::Clock& _clock;
    std::vector<Seen> _seen;
    engine::Disposable _hook;
};

/// What a run may leave behind in the scenes and services that outlive it.
struct LiveCounts {
    std::size_t objects = 0, activePooled = 0, subscriptions = 0, subjects = 0, tweens = 0, waits = 0;
    bool operator==(const LiveCounts&) const = default;
};
std::ostream& operator<<(std::ostream& out, const LiveCounts& counts) {
    return out << counts.objects << " objects (" << counts.activePooled << " pooled ones out), "
               << counts.subscriptions << " subscriptions, " << counts.subjects << " subjects, "
               << counts.tweens << " tweens, " << counts.waits << " waits";
}
LiveCounts CountLive(GameSession& game) {
    auto& world = game.Application().World();
    auto* project = engine::ProjectContext::Find(world);
    LiveCounts counts;
    for (auto* scene : world.Scenes())
        for (auto* root : scene->Roots()) root->VisitDepthFirst(true, [&](const auto&) { ++counts.objects; });
    if (auto* pools = project->Container().Resolve<core::PoolService>().PoolParent())
        pools->VisitDepthFirst(true, [&](const engine::GameObject& object) {
            if (object.Parent() == pools && object.ActiveSelf()) ++counts.activePooled;
        });
    counts.subscriptions = engine::LiveSubscriptionCount();
    counts.subjects = engine::LiveSubjectCount();
    counts.tweens = project->Container().Resolve<engine::Tweens>().Count();
    counts.waits = project->Container().Resolve<engine::Time>().PendingWaits();
    return counts;
}

/// Taps Play and stops at the first frame of the run, before anything in it could pause the game.
void StartRun(Player& player) {
    const auto popups = player.Popups();
    if (std::find(popups.begin(), popups.end(), "MainMenu") == popups.end()) {
        player.game->Must("tap HomeBottomHUDButton");
        player.game->Must("wait 1");
    }
    player.game->Must("tap MainMenuPopupView._playButton");
    auto& world = player.game->Application().World();
    for (int frame = 0; frame < 200 && !world.FindScene("Game"); ++frame) player.game->Must("wait 0.05");
    ASSERT_NE(world.FindScene("Game"), nullptr);
}

TEST(RunOutcome, RunsInARowRemoveChunksUnderWorkingWorkersAndLeaveNothingBehind) {
    // A stage long enough that the first chunks go behind the train before the finish. Long frames
    // keep the test quick; the finish is reached at them too.
    Player player(1, 1.0 / 10.0);
    player.StartAtStage(LongStage);
    // Workers who carry a lot and mine slowly stay at a stone long after the train has passed it;
    // quick experience brings the track to go far.
    player.BuyUpgrades({{"WorkerCarryingCapacity", 30},
                        {"TrainPassiveExp", 20},
                        {"PerkCostReduction", 20},
                        {"ResourceConversion_01", 10},
                        {"WorkerMovementSpeed", 10}});

    // A long run: chunks go behind the train while the workers mine on.
    StartRun(player);
    EXPECT_EQ(player.game->Must("state")["timeScale"], 1.0) << "a new run starts moving";
    player.game->Must("wait 3");
    std::string outcome;
    {
        WorkerWatch watch(*player.game);
        const auto played = player.game->Must("autoplay");
        outcome = played["outcome"];
        ASSERT_TRUE(outcome == "won" || outcome == "lost") << outcome;
        EXPECT_GT(watch.removedUnderWork, 0) << "no chunk went while a worker was at it";
        // A miner notices at its next stroke; a walker at its next step.
        EXPECT_LE(watch.longestHeldOn, game::MineState::MineTickSeconds)
            << "a worker held on to a resource that had gone";
        EXPECT_LE(watch.longestOffMesh, game::MineState::MineTickSeconds) << "a worker stood off the mesh";
        EXPECT_EQ(watch.pauseMismatches, 0);
        const auto chunks = player.game->Must("find ChunkGenerator")["matches"];
        ASSERT_FALSE(chunks.empty());
        EXPECT_NE(chunks[0]["name"].get<std::string>().rfind("Chunk 0 ", 0), 0u) << chunks[0]["name"];
    }
    player.Collect(outcome == "won" ? "WinPopup" : "LosePopup");

    // Two runs quit from the pause popup, which holds the game when it opens.
    LiveCounts afterSecondRun;
    for (int run = 1; run <= 2; ++run) {
        SCOPED_TRACE(run);
        StartRun(player);
        EXPECT_EQ(player.game->Must("state")["timeScale"], 1.0) << "a new run starts moving";
        player.game->Must("wait 3");
        ASSERT_EQ(player.game->Must("autoplay 10")["outcome"], "playing");
        // The pause button lies under a perk choice, which may also come while the finger is on
        // the button: the player makes the choice first and taps again.
        for (int taps = 0; taps < 5 && player.Popups() != nlohmann::json::array({"Pause"}); ++taps) {
            for (int tries = 0; tries < 20 && !player.Popups().empty(); ++tries)
                ASSERT_EQ(player.game->Must("autoplay 0.5")["outcome"], "playing");
            player.game->Must("tap OpenPauseViewButton");
        }
        ASSERT_EQ(player.Popups(), nlohmann::json::array({"Pause"}));
        EXPECT_EQ(player.game->Must("state")["timeScale"], 0.0);
        player.game->Must("tap PausePopupView._quitButton");
        player.game->Must("tap PausePopupView._confirmQuitButton");
        player.game->Must("wait 3");
        ASSERT_EQ(player.Popups(), nlohmann::json::array({"Lose"}));
        player.Collect("LosePopup");
        const auto counts = CountLive(*player.game);
        EXPECT_EQ(counts.activePooled, 0u) << "a pooled effect was left out after the run";
        if (run == 1)
            afterSecondRun = counts;
        else
            EXPECT_EQ(counts, afterSecondRun) << "pools and subscriptions do not grow from run to run";
    }
    const auto state = player.game->Must("state");
    EXPECT_EQ(state["timeScale"], 1.0);
    EXPECT_EQ(state["errors"], 0);
}

}  // namespace
