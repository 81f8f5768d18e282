/*
 * Plays the menu through taps and waits on the simulated clock, and compares what the screen shows
 * with the game's own wallet, upgrades, stats and mixer. What the game reports to outside services
 * is read from the line-by-line logs in the data folder. Tests about persistence run a first
 * session in an inner block, end it with `quit`, and open a second one on the same folder, so the
 * folder is the state the two share. The waits carry meaning: offers, videos and page changes are
 * checked at chosen moments, and changing one wait can move a later check out of its window.
 */
#include "GameSession.h"

#include "core/PlayerWallet/IPlayerWalletService.h"
#include "core/Upgrades/IUpgradesService.h"
#include "core/Upgrades/Upgrade.h"
#include "engine/audio/Audio.h"
#include "engine/base/Lifetime.h"
#include "engine/host/Preferences.h"
#include "game/Stats/IStatsAggregatorsService.h"
#include "game/Stats/StatAggregator.h"
#include "game/VisualEffects/IVisualEffectsEvents.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <string>
#include <vector>

namespace {

using scenarios::DataFolder;
using scenarios::GameSession;

constexpr const char* FirstUpgrade = "WorkerMovementSpeed";  // the first row of the Upgrades tab

// Returns the folder it was given so that it can stand inside the `GameSession` constructor call;
// the preference is then on disk before the session is built.
DataFolder& WithConsent(DataFolder& folder) {
    engine::Preferences(folder.path).SetInt("AnalyticsConsent", 1);
    return folder;
}

// The "Entry" scene is loaded both in the menu and during a run, so this works in either.
// `Service` fails the test and throws when the scene is missing.
double Balance(GameSession& game, const char* currency) {
    return game.Service<core::IPlayerWalletService>("Entry").GetCurrencyAmount(currency);
}

// The key must name an existing upgrade, since the result is dereferenced directly. The reference
// shows live values: a level bought later is visible through one taken earlier.
core::Upgrade& Upgrade(GameSession& game, const char* key) {
    return *game.Service<core::IUpgradesService>("Entry").GetUpgrade(key);
}

// Needs a run in progress, because the service is resolved from the "Game" scene. A stat that is
// not there reads as 0.
double WorkerSpeed(GameSession& game) {
    auto* stat = game.Service<game::IStatsAggregatorsService>("Game").GetStat(
        game::StatAggregatorId::MiningWorkerSpeed);
    return stat ? stat->CachedValue() : 0.0;
}

// Keeps the order of the file, so `back()` is the latest report. A log that does not exist yet
// gives an empty list, while a line that is not JSON throws.
std::vector<nlohmann::json> ServiceLines(const std::filesystem::path& folder, const std::string& service) {
    std::vector<nlohmann::json> lines;
    std::ifstream file(folder / "services" / (service + ".jsonl"));
    for (std::string line; std::getline(file, line);) lines.push_back(nlohmann::json::parse(line));
    return lines;
}

// Consent is not stored beforehand here, so the test accepts it by tapping, as on a first start.
// The inner block earns, buys and quits; the session after it checks what was saved.
TEST(FirstMinutes, ARunsCoinsBuyLevelsByTapAndHoldTheOfferPaysAHundredAndItAllLasts) {
    DataFolder folder;
    int level = 0;
    double coinsKept = 0;
    {
        GameSession game(folder.path);
        game.Must("wait 1");
        game.Must("tap AnalyticsConsentPopupView._acceptButton");
        // A while in the first menu: the offer unlocks a minute after the first start, and the menu
        // the run comes back to is the one that must offer it, however short that first run is.
        game.Must("wait 20");
        EXPECT_FALSE(game.Must("find InstantCashAdView._container")["matches"][0]["active"])
            << "a brand new menu does not offer instant cash yet";

        game.Must("tap MainMenuPopupView._playButton");
        game.Must("wait 3");
        // The speed with no upgrade bought, kept to compare with the next run after the purchases.
        const double before = WorkerSpeed(game);
        game.Must("autoplay");
        // The run may end either way. Both result popups have the same button names, so the rest
        // needs just the popup's name.
        const std::string result = game.Must("state")["popups"].back();
        const std::string popup = result == "Win" ? "WinPopup" : "LosePopup";
        game.Must("tap " + popup + "._doubleRewardAdButton");
        game.Must("wait 6");  // the video doubles the payout
        game.Must("tap " + popup + "._gotToMenuButton");
        game.Must("wait 3");
        EXPECT_EQ(game.Must("state")["popups"], nlohmann::json::array({"PermanentUpgrades"}))
            << "back from a run, the menu opens on the upgrades";

        const double earned = Balance(game, "Coins");
        auto& upgrade = Upgrade(game, FirstUpgrade);
        // An assertion that stops the test, because every step after it depends on at least one
        // affordable level.
        ASSERT_GE(earned, upgrade.GetNextPermanentUpgradeCost().Amount) << "a run pays for a first level";
        game.Must("tap PermanentUpgradeView[0]._buyButton");
        EXPECT_EQ(upgrade.PermanentLevel(), 1);
        // The price list is indexed by the level being reached, so entry 1 is the price of going
        // from level 0 to level 1.
        EXPECT_DOUBLE_EQ(Balance(game, "Coins"), earned - upgrade.PermanentCostPerLevel()[1].Amount);

        // Holding keeps buying until the coins run out; the balance never goes below 0.
        game.Must("hold PermanentUpgradeView[0]._pressAndHold 4");
        // Four seconds must be enough to use up the coins; a balance below the next price is the
        // proof that the hold ended for lack of money and not because the button was released.
        const double left = Balance(game, "Coins");
        EXPECT_GE(left, 0.0);
        EXPECT_LT(left, upgrade.GetNextPermanentUpgradeCost().Amount)
            << "the hold stops only when coins run short";
        level = upgrade.PermanentLevel();
        EXPECT_GE(level, 2) << "the hold bought at least one level";
        double spent = 0;
        // Adds the prices from level 1 up to the level reached: at level 3 that is entries 1, 2
        // and 3. This includes the level bought by the single tap, as `earned` was read before it.
        for (int bought = 1; bought <= level; ++bought)
            spent += upgrade.PermanentCostPerLevel()[bought].Amount;
        EXPECT_DOUBLE_EQ(left, earned - spent);
        const auto levelText = game.Must("find PermanentUpgradeView[0]._levelText")["matches"][0]["text"];
        EXPECT_NE(levelText.get<std::string>().find(std::to_string(level)), std::string::npos) << levelText;

        // Five seconds into this menu, the first run behind them, the player meets the offer on
        // Home: the Upgrades page covers it, so that it never hides a row.
        const double seconds = game.Must("state")["seconds"];
        game.Must("wait 2");
        ASSERT_TRUE(game.Must("find InstantCashAdView._container")["matches"][0]["active"])
            << "offered in the menu after the first run, " << seconds << " s after the start";
        EXPECT_LT(seconds, 300) << "within the first few minutes";
        // Uses `Do` because the tap is expected to fail; `Must` would turn that refusal into a
        // test failure.
        EXPECT_FALSE(game.Do("tap InstantCashAdView._adButton")["ok"]) << "under the Upgrades page";
        game.Must("tap HomeBottomHUDButton._buttonOpen");
        game.Must("wait 0.5");
        game.Must("tap InstantCashAdView._adButton");
        game.Must("wait 6");  // the video, to its end
        EXPECT_DOUBLE_EQ(Balance(game, "Coins"), left + 100);
        const auto revenue = ServiceLines(folder.path, "attribution");
        ASSERT_FALSE(revenue.empty());
        EXPECT_EQ(revenue.back()["placement"], "ad_instant_cash_android") << revenue.back().dump();
        EXPECT_TRUE(revenue.back()["revenue"].is_number())
            << "a local video earns nothing, but its report is made";
        // Read before the second run starts. That run is quit part-way, so the restarted game has
        // to show exactly this amount.
        coinsKept = Balance(game, "Coins");

        game.Must("tap MainMenuPopupView._playButton");
        game.Must("wait 3");
        EXPECT_GT(WorkerSpeed(game), before) << "the next run's workers walk faster";
        EXPECT_EQ(game.Must("state")["errors"], 0);
        game.Must("quit");
    }
    GameSession again(folder.path);
    again.Must("wait 2");
    EXPECT_EQ(Upgrade(again, FirstUpgrade).PermanentLevel(), level) << "the level survives a restart";
    EXPECT_DOUBLE_EQ(Balance(again, "Coins"), coinsKept) << "and so do the coins";
}

/// The peak of the mix while a button's tap sound plays.
double TapPeak(GameSession& game, const std::string& target) {
    // Rendering takes samples out of the mix, so the first call discards what is left of earlier
    // sounds. The second covers the time just after the tap, and the peak is the largest absolute
    // sample in it.
    auto* audio = game.Application().Audio();
    audio->Render(4410);  // whatever played before
    game.Must("tap " + target);
    double peak = 0;
    for (float sample : audio->Render(8820)) peak = std::max(peak, double(std::abs(sample)));
    return peak;
}

// Loudness is judged relative to the first tap at full volume, not against fixed levels. `full`
// lives outside the block because the second session is measured against it too.
TEST(MenuSettings, AVolumeChangeIsHeardInTheMixAndKeptAfterARestart) {
    DataFolder folder;
    double full = 0;
    {
        GameSession game(WithConsent(folder).path, 1, 1'800'000'000, {}, 1.0 / 60.0, /*hearTheMix=*/true);
        // Ends the whole test as skipped, not failed, on a machine where the loopback device did
        // not open.
        if (!game.Application().Audio()->Audible()) GTEST_SKIP() << "no loopback device";
        game.Must("wait 2");
        full = TapPeak(game, "UpgradesBottomHUDButton._buttonOpen");
        ASSERT_GT(full, 0.01) << "a tap is heard";

        game.Must("tap OpenGameSettingsButton._button");
        game.Must("wait 1");
        // The rectangle is x, y, width, height, so a slider at x 100 with width 200 has its middle
        // at 100 + 200 / 2 = 200.
        const auto rect = game.Must("find GameSettingsPopupView.SfxSlider")["matches"][0]["rect"];
        const double middleX = rect[0].get<double>() + rect[2].get<double>() / 2;
        const double middleY = rect[1].get<double>() + rect[3].get<double>() / 2;
        game.Must(fmt::format("tap {} {}", middleX, middleY));  // the slider's middle: half volume
        game.Must("tap GameSettingsPopupView.CloseButton");
        game.Must("wait 1");
        // −13.9 dB at 50 on the mix: the taps are heard far quieter (each tap sound varies a little).
        EXPECT_NEAR(*game.Application().Audio()->Mixer().GetFloat("sfxVol"), -13.8629f, 1e-3);
        // −13.8629 dB is an amplitude factor of 10^(−13.8629 / 20), about 0.20. The bounds of 0.05
        // and 0.5 leave room for the variation between tap sounds, and the lower one rules out
        // silence.
        const double half = TapPeak(game, "HomeBottomHUDButton._buttonOpen") / full;
        EXPECT_GT(half, 0.05);
        EXPECT_LT(half, 0.5);
        game.Must("quit");
    }
    // The loopback device is asked for again; it is an option of the session and not something
    // kept in the data folder.
    GameSession again(folder.path, 1, 1'800'000'000, {}, 1.0 / 60.0, /*hearTheMix=*/true);
    again.Must("wait 2");
    EXPECT_NEAR(*again.Application().Audio()->Mixer().GetFloat("sfxVol"), -13.8629f, 1e-3)
        << "the volume is kept through a restart";
    EXPECT_LT(TapPeak(again, "UpgradesBottomHUDButton._buttonOpen") / full, 0.5) << "and heard";
    EXPECT_EQ(again.Must("state")["errors"], 0);
}

TEST(MenuTabs, ABalanceOpensTheShopAndTheBackButtonLeadsHome) {
    DataFolder folder;
    GameSession game(WithConsent(folder).path);
    game.Must("wait 2");
    EXPECT_FALSE(game.Must("find BackButtonView._container")["matches"][0]["active"]) << "none on Home";
    // Both balances must lead to the same place and back. The loop ends on Home, which is where
    // the next pass needs to begin.
    for (const char* balance : {"ShopOpenHUDButton[0]._button", "ShopOpenHUDButton[1]._button"}) {
        SCOPED_TRACE(balance);
        game.Must(std::string("tap ") + balance);
        game.Must("wait 1");
        EXPECT_EQ(game.Must("state")["popups"], nlohmann::json::array({"Shop"}));
        EXPECT_TRUE(game.Must("find BackButtonView._container")["matches"][0]["active"]);
        game.Must("tap BackButtonView._button");
        game.Must("wait 1");
        EXPECT_EQ(game.Must("state")["popups"], nlohmann::json::array({"MainMenu"}));
        EXPECT_FALSE(game.Must("find BackButtonView._container")["matches"][0]["active"]);
    }
    std::size_t taps = 0;
    // The default keeps lines without an event name from throwing. One back tap in each of the two
    // passes gives the expected 2.
    for (const auto& line : ServiceLines(folder.path, "analytics"))
        if (line.value("event", "") == "exit_button_tap") ++taps;
    EXPECT_EQ(taps, 2u);
    EXPECT_EQ(game.Must("state")["errors"], 0);
}

TEST(MenuSettings, TheSocialLinkPaysTenGemsOnceAndAlwaysOpens) {
    DataFolder folder;
    // Takes the session as a parameter because it serves both the first game and the restarted
    // one. It closes the settings again, so it can be called twice in a row.
    auto join = [](GameSession& game) {
        game.Must("tap OpenGameSettingsButton._button");
        game.Must("wait 1");
        game.Must("tap SocialLinkButton._joinButton");
        game.Must("tap GameSettingsPopupView.CloseButton");
        game.Must("wait 1");
    };
    {
        GameSession game(WithConsent(folder).path);
        game.Must("wait 2");
        join(game);
        EXPECT_EQ(Balance(game, "Gems"), 10);
        join(game);
        EXPECT_EQ(Balance(game, "Gems"), 10) << "paid once";
        game.Must("quit");
    }
    GameSession again(folder.path);
    again.Must("wait 2");
    join(again);
    EXPECT_EQ(Balance(again, "Gems"), 10) << "and not again after a restart";
    // Two joins before the restart and one after it make three openings, although gems were paid
    // for the first alone.
    std::size_t opened = 0;
    for (const auto& line : ServiceLines(folder.path, "system"))
        if (line.value("url", "") == "https://discord.example.com/railhead") ++opened;
    EXPECT_EQ(opened, 3u) << "every tap opens the link";
}

TEST(MenuSettings, TheMakersNameOpensTheirPageAndTheRestOfTheLineNothing) {
    DataFolder folder;
    GameSession game(WithConsent(folder).path);
    game.Must("wait 2");
    game.Must("tap OpenGameSettingsButton._button");
    game.Must("wait 1");
    const auto credits = game.Must("find LinkOpener")["matches"][0];
    // `find` returns the raw text with its link and colour tags, not what the player reads.
    EXPECT_EQ(credits["text"],
              "Made by <link=https://quenbry.example.com><color=#B4532A>Quenbry</color></link>");
    const auto rect = credits["rect"];
    const double middle = rect[1].get<double>() + rect[3].get<double>() / 2;
    // The line is centred: its name is right of the middle, open space at its far left.
    game.Must(fmt::format("tap {} {}", rect[0].get<double>() + 8, middle));
    // With a line at x 100 and 400 wide, the first tap lands at 108 and this one at 100 + 200 + 48
    // = 348.
    game.Must(fmt::format("tap {} {}", rect[0].get<double>() + rect[2].get<double>() / 2 + 48, middle));
    std::vector<std::string> opened;
    for (const auto& line : ServiceLines(folder.path, "system"))
        if (line.contains("url")) opened.push_back(line["url"]);
    // Both taps are made before the log is read, so a single entry also proves that the tap at the
    // far left opened nothing.
    EXPECT_EQ(opened, std::vector<std::string>{"https://quenbry.example.com"});
    EXPECT_EQ(game.Must("state")["errors"], 0);
}

TEST(InstantCash, ComesForTenSecondsEveryFiveAndStaysAwayTenAfterAVideo) {
    DataFolder folder;
    constexpr std::int64_t Epoch = 1'800'000'000;
    {
        GameSession first(WithConsent(folder).path, 1, Epoch);
        first.Must("wait 2");  // the offer's clock starts with the first menu
        first.Must("quit");
    }
    // Two minutes later its unlock holds when the menu is made.
    GameSession game(folder.path, 1, Epoch + 120);
    // Being active is not enough, because the card stays active while it slides; a left edge below
    // 0 means it is still partly off the screen.
    auto offered = [&game] {
        const auto card = game.Must("find InstantCashAdView._container")["matches"][0];
        return card.value("active", false) && card["rect"][0].get<double>() >= 0;  // slid in, not out
    };
    struct Check {
        double untilSeconds;  // since the start; the menu opens within the first half second
        bool offered;
    };
    // Waits up to an absolute time instead of for a fixed length, so delays from earlier steps do
    // not add up. The times must rise and lie ahead of the clock: at 3.1 s, a check at 9 waits 5.9
    // s.
    auto follow = [&](std::initializer_list<Check> checks) {
        for (const auto& check : checks) {
            const double now = game.Must("state")["seconds"];
            game.Must(fmt::format("wait {}", check.untilSeconds - now));
            EXPECT_EQ(offered(), check.offered) << "at " << check.untilSeconds << " s";
        }
    };
    // With a menu opened between 0 and 0.5 s, the card is out from about 5 to 15 s and again from
    // about 20 s: hidden at 3 and 18, shown at 9, 14 and 23. The last check leaves it on the
    // screen for the tap below.
    follow({{3, false}, {9, true}, {14, true}, {18, false}, {23, true}});
    const double coins = Balance(game, "Coins");
    std::vector<game::PlayResourceFXEvent> flown;
    // Declared after `flown` and so destroyed before it, since the callback bound to this lifetime
    // writes into that list.
    engine::Lifetime listening;
    game.Service<game::IVisualEffectsEvents>("Entry").OnPlayResourceFXEvent().Subscribe(
        listening, [&](const game::PlayResourceFXEvent& request) { flown.push_back(request); });
    auto attractors = [&game] {
        std::vector<nlohmann::json> rects;
        const auto found = game.Must("find FXPoolableParticleFeedback._attractor");
        for (const auto& match : found["matches"]) rects.push_back(match["rect"]);
        return rects;
    };
    // Taken before the tap, as the reference against which a moved emitter is recognised.
    const auto resting = attractors();
    ASSERT_FALSE(resting.empty());
    game.Must("tap InstantCashAdView._adButton");  // the video ends and pays 5 s later
    // Polls in steps of 0.1 s, for at most 7 s, so that the checks below come right after the
    // payment, while the icons are still in flight.
    for (int tenths = 0; tenths < 70 && Balance(game, "Coins") == coins; ++tenths) game.Must("wait 0.1");
    EXPECT_DOUBLE_EQ(Balance(game, "Coins"), coins + 100);
    ASSERT_EQ(flown.size(), 1u) << "the hundred coins fly to their counter";
    EXPECT_EQ(flown[0].ResourceType, "Coins");
    EXPECT_DOUBLE_EQ(flown[0].Amount, 100);
    // One emitter is out, its icons pulled up onto the coin counter in the top bar.
    const auto flying = attractors();
    // Stops the test on a mismatch, as the loop compares the two lists index by index.
    ASSERT_EQ(flying.size(), resting.size());
    int sent = 0;
    for (std::size_t i = 0; i < flying.size(); ++i) {
        if (flying[i] == resting[i]) continue;
        ++sent;
        EXPECT_LT(flying[i][1].get<double>(), 112.0) << flying[i].dump();
    }
    EXPECT_EQ(sent, 1);
    follow({{30, false}});
    // A tap at about 23 s pays at about 28 s, and ten seconds away lasts until about 38 s: still
    // hidden at 36, back at 40.
    follow({{36, false}, {40, true}});
    EXPECT_EQ(game.Must("state")["errors"], 0);
}

}  // namespace
