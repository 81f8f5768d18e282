/*
 * Plays the shipped game through for a range of seeds and judges the resulting rows against ten
 * balance criteria. PlayBalance forks a child for each seed, a few at once, because one process
 * plays one game at a time, and PlaySeed does the work there: it opens a session on a fresh save
 * folder and alternates a driven run with buying upgrades. The result travels back as JSON text,
 * since a child shares no memory with its parent, so ToJson and FromJson must stay in step. A
 * failure inside a seed becomes text in that seed's error, not an exception in the bench.
 * PrintBalance then works on the collected results alone, without a game.
 */
#include "Balance.h"

#include "Child.h"
#include "Session.h"
#include "core/PlayerWallet/IPlayerWalletService.h"
#include "core/Upgrades/IUpgradesService.h"
#include "core/Upgrades/Upgrade.h"
#include "game/ProgressionSystem/IProgressionService.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdio>
#include <limits>
#include <map>
#include <ostream>
#include <stdexcept>

namespace bench {

namespace {

// The waits are upper limits: RunUntil gets the condition too, and the callers throw when it has
// not come true, which ends the seed with that message.
constexpr double MenuWaitSeconds = 20;
constexpr double RunStartWaitSeconds = 10;
constexpr double TapWaitSeconds = 3;

// The criteria of the table, each a number a player can feel.
constexpr double FirstPerkWithinSeconds = 10;
// Both ends are inclusive: a run of exactly 30 s or 240 s still passes. The lower one serves two
// criteria, for the first run and for the runs in general.
constexpr double ShortestRunSeconds = 30, LongestRunSeconds = 240;
// Stage 1 is held from both sides, as winning it on the first try is also a miss; later stages
// have only an upper limit.
constexpr int FirstStageFewestRuns = 2, FirstStageMostRuns = 5, LaterStageMostRuns = 12;
// A lost run pays at least this share of the next upgrade's price: the bar visibly moves.
constexpr double VisibleShareOfNextPrice = 0.10;

// Gives infinity, and leaves `cheapest` as it was, when every upgrade of the group is at its
// maximum. On equal prices the first in the group's order wins, because the comparison is strict.
double CheapestNextPrice(core::IUpgradesService& upgrades, const core::Upgrade** cheapest = nullptr) {
    double price = std::numeric_limits<double>::infinity();
    for (auto* upgrade : upgrades.GetUpgradesByGroup("CampaignMode")) {
        if (upgrade->IsAtMaxPermanentLevel()) continue;
        const double amount = upgrade->GetNextPermanentUpgradeCost().Amount;
        if (amount < price) {
            price = amount;
            if (cheapest) *cheapest = upgrade;
        }
    }
    return price;
}

/// Buys the cheapest next level while the coins reach, as the upgrade rows sell them.
int BuyCheapest(core::IUpgradesService& upgrades, core::IPlayerWalletService& wallet) {
    // The price is looked up again after each purchase, since a bought level changes which next
    // level is cheapest. This loop takes no coins itself; it relies on the upgrade call for that.
    int bought = 0;
    for (;;) {
        const core::Upgrade* cheapest = nullptr;
        const double price = CheapestNextPrice(upgrades, &cheapest);
        // A null pointer here means nothing is left to buy, and it is tested first so that the
        // infinite price never reaches the wallet.
        if (!cheapest || !wallet.HasEnoughCurrency("Coins", price)) return bought;
        // A refused purchase has to end the loop: the next pass would pick the same upgrade again
        // and never finish.
        if (!upgrades.IncreaseOrUnlockPermanentUpgrade(cheapest->Key())) return bought;
        ++bought;
    }
}

// The condition is itself the tap: it is sent again until the driver answers ok, and the first
// success ends the wait, so the target is tapped successfully once. An answer without "ok" counts
// as a failed try.
bool TapWhenReachable(Session& session, const std::string& target) {
    return session.RunUntil([&] { return session.Do("tap " + target).value("ok", false); }, TapWaitSeconds);
}

// `stuck` decides how to read the rest: when it is not empty there is no outcome to use, and the
// distance is still 0.
struct Played {
    nlohmann::json answer;
    int distance = 0;
    std::string stuck;  // why the run could not be played on, if it could not
};

// Either popup counts, because the game can come back to the upgrades instead of the home tab;
// PlayOneRun goes from there to the home tab itself.
bool InMenu(Session& session) {
    return session.PopupOpen("MainMenu") || session.PopupOpen("PermanentUpgrades");
}

/// From the menu, one run by `autoplay` and back to the menu. The menu comes back on the upgrades
/// when a run paid; Play is on the home tab.
Played PlayOneRun(Session& session, bool takesRail) {
    // The tab is tapped only when the main menu is not already open.
    if (!session.PopupOpen("MainMenu") && !TapWhenReachable(session, "HomeBottomHUDButton._buttonOpen"))
        throw std::runtime_error("the home tab cannot be tapped");
    if (!TapWhenReachable(session, "MainMenuPopupView._playButton"))
        throw std::runtime_error("Play cannot be tapped");
    // The tap on Play only asks for a run. The build buttons appearing in the scene is the sign
    // that it has started, and autoplay must not be sent before.
    if (!session.RunUntil(
            [&] { return !session.Driver().Resolve("RailRoadBuildButtonsView").objects.empty(); },
            RunStartWaitSeconds))
        throw std::runtime_error("the run did not start");
    Played played;
    played.answer = session.Do(takesRail ? "autoplay" : "autoplay no-rail");
    if (!played.answer.value("ok", false)) {
        // The player cannot go on: nothing they could press moves the run. They close the game.
        played.stuck = played.answer.value("error", std::string("autoplay failed"));
        // Returns with the run still open and no result popup left behind, so this session cannot
        // be used for another PlayOneRun; PlaySeed replaces it.
        return played;
    }
    // Any outcome other than "won" is looked for on the lose popup.
    const std::string popup = played.answer["outcome"] == "won" ? "WinPopup" : "LosePopup";
    // The popup shows the distance in "mi", a hundred to a row.
    const auto found = session.Do("find " + popup + "._distanceText");
    // atoi reads the leading digits and stops at the unit, and the division drops the remainder:
    // "850 mi" gives 850, then 8 rows. If the text is not found the distance stays 0. It must be
    // read before the tap below leaves the popup.
    if (found.contains("matches") && !found["matches"].empty())
        played.distance = std::atoi(found["matches"][0].value("text", "0").c_str()) / 100;
    if (!TapWhenReachable(session, popup + "._gotToMenuButton"))
        throw std::runtime_error("the result popup cannot be left");
    // The next run and the purchases both start from the menu, so the run is not over until it is
    // back.
    if (!session.RunUntil([&] { return InMenu(session); }, MenuWaitSeconds))
        throw std::runtime_error("the menu did not come back");
    return played;
}

// Turns a missing service into an exception that PlaySeed records. PlaySeed asks again at each
// use, because a stuck run replaces the session in the middle of its loop.
template <typename T>
T& Require(Session& session) {
    if (auto* service = session.Service<T>()) return *service;
    throw std::runtime_error("a service of the menu is missing");
}

bool NoRailRunLoses(Session& session) {
    const auto played = PlayOneRun(session, /*takesRail=*/false);
    // A stuck run does not count as lost. The test for it comes first because a failed answer need
    // not hold an outcome.
    return played.stuck.empty() && played.answer["outcome"] == "lost";
}

// The session plays on the save in `folder`, so the folder must outlive it: callers declare the
// folder first, which destroys it last. Opening the same folder again continues from its save.
std::unique_ptr<Session> Open(const DataFolder& folder, std::uint64_t seed, const BalanceOptions& options) {
    std::vector<std::filesystem::path> assets(options.assetFolders.begin(), options.assetFolders.end());
    auto session = std::make_unique<Session>(folder.path, seed,
                                             glm::ivec2{options.windowWidth, options.windowHeight}, assets);
    if (!session->RunUntil([&] { return InMenu(*session); }, MenuWaitSeconds))
        throw std::runtime_error("the menu did not come up");
    return session;
}

SeedResult PlaySeed(std::uint64_t seed, const BalanceOptions& options) {
    SeedResult result;
    result.seed = seed;
    // An exception from here on keeps the rows already played and leaves the no-rail flags not yet
    // reached at false, which PrintBalance treats as a miss.
    try {
        {
            // A new player who never takes more track.
            DataFolder folder;
            result.noRailFreshLost = NoRailRunLoses(*Open(folder, seed, options));
        }
        DataFolder folder;
        auto session = Open(folder, seed, options);
        // Has to be read before the first purchase, while every upgrade is still at its starting
        // level.
        result.cheapestFirstPrice = CheapestNextPrice(Require<core::IUpgradesService>(*session));
        // Ends when enough stages are won or the runs are used up; the late run without rails
        // follows in both cases. Stuck runs use up the count too.
        for (int run = 1; run <= options.maxRuns; ++run) {
            // The repository gives a zero-based index, so one more is the number of stages won:
            // index 2 means 3 won, and the row is for stage 4. With 10 stages the loop breaks at
            // index 9.
            const int completed =
                Require<game::IProgressionRepository>(*session).GetMaxLevelIndexCompleted() + 1;
            if (completed >= options.stages) break;
            RunRow row;
            row.run = run;
            row.stage = completed + 1;
            // Coins and price are both taken before the run: the payout is the difference in
            // coins, and it is measured against the price the player was saving for.
            const double before = Require<core::IPlayerWalletService>(*session).GetCurrencyAmount("Coins");
            row.nextPrice = CheapestNextPrice(Require<core::IUpgradesService>(*session));
            const auto played = PlayOneRun(*session, /*takesRail=*/true);
            if (!played.stuck.empty()) {
                row.stuck = played.stuck;
                fmt::print(stderr, "seed {} run {}: stuck, {}\n", seed, run, row.stuck);
                result.runs.push_back(row);
                // The reset must come before Open: a plain assignment would build the new session
                // while the old one still lives, and a process can hold only one game.
                session.reset();  // closed and started again: the save is all that is left
                // The new session gets another seed, so it does not start from the same one: seed
                // 3 stuck in run 7 goes on with 7003.
                session = Open(folder, seed + static_cast<std::uint64_t>(run) * 1000, options);
                continue;
            }
            row.won = played.answer["outcome"] == "won";
            row.seconds = played.answer.value("seconds", 0.0);
            row.firstPerkSeconds = played.answer.value("firstPerkSeconds", -1.0);
            row.pieces = played.answer.value("pieces", 0);
            row.perks = played.answer.value("perks", 0);
            row.trackPerks = played.answer.value("trackPerks", 0);
            row.lastPerkSeconds = played.answer.value("lastPerkSeconds", -1.0);
            row.allowance = played.answer.value("allowance", 0);
            row.speed = played.answer.value("speed", 0.0);
            row.distance = played.distance;
            auto& wallet = Require<core::IPlayerWalletService>(*session);
            // Must come before BuyCheapest, which spends the coins this difference is made of.
            row.payout = wallet.GetCurrencyAmount("Coins") - before;
            row.bought = BuyCheapest(Require<core::IUpgradesService>(*session), wallet);
            result.runs.push_back(row);
            fmt::print(
                stderr,
                "seed {} run {}: stage {} {} after {:.0f} s, {} rows, first perk at {:.1f} s, last at {:.1f} "
                "s, "
                "{} perks ({} track), {} of {} pieces laid, speed {:.2f}, {:.0f} coins against {:.0f}\n",
                seed, run, row.stage, row.won ? "won" : "lost", row.seconds, row.distance,
                row.firstPerkSeconds, row.lastPerkSeconds, row.perks, row.trackPerks, row.pieces,
                row.allowance, row.speed, row.payout, row.nextPrice);
        }
        // The same player at their strongest, still without more track.
        result.noRailLateLost = NoRailRunLoses(*session);
    } catch (const std::exception& error) {
        result.error = error.what();
    }
    return result;
}

// Each run is a plain array without names, so the position is the meaning. A new RunRow field
// needs the same place here, in FromJson and in the struct's declaration.
nlohmann::json ToJson(const SeedResult& result) {
    nlohmann::json runs = nlohmann::json::array();
    for (const auto& row : result.runs)
        runs.push_back({row.run, row.stage, row.won, row.seconds, row.firstPerkSeconds, row.pieces,
                        row.distance, row.payout, row.nextPrice, row.bought, row.stuck, row.perks,
                        row.trackPerks, row.lastPerkSeconds, row.allowance, row.speed});
    return {{"seed", result.seed},
            {"cheapest", result.cheapestFirstPrice},
            {"noRailFresh", result.noRailFreshLost},
            {"noRailLate", result.noRailLateLost},
            {"error", result.error},
            {"runs", runs}};
}

SeedResult FromJson(const nlohmann::json& json) {
    SeedResult result;
    result.seed = json["seed"];
    result.cheapestFirstPrice = json["cheapest"];
    result.noRailFreshLost = json["noRailFresh"];
    result.noRailLateLost = json["noRailLate"];
    result.error = json["error"];
    // Fills RunRow by aggregate initialization, in declaration order, so reordering the struct's
    // fields would silently put numbers in the wrong ones.
    for (const auto& r : json["runs"])
        result.runs.push_back({r[0], r[1], r[2], r[3], r[4], r[5], r[6], r[7], r[8], r[9], r[10], r[11],
                               r[12], r[13], r[14], r[15]});
    return result;
}

// A child that died before writing leaves empty text, which does not parse. The seed then gets a
// result of its own with the reason, so the other seeds are still reported.
SeedResult FinishSeed(const Child& child, std::uint64_t seed) {
    try {
        return FromJson(nlohmann::json::parse(Finish(child)));
    } catch (const std::exception& error) {
        SeedResult failed;
        failed.seed = seed;
        failed.error = std::string("the seed's process ended without a result: ") + error.what();
        return failed;
    }
}

struct Criterion {
    std::string text;
    // Starts as met, and the checks only ever turn it to false, so one bad row on one seed is
    // enough to miss it.
    bool met = true;
    std::string measured;
};

}  // namespace

std::vector<SeedResult> PlayBalance(const BalanceOptions& options) {
    std::vector<SeedResult> results;
    std::vector<std::pair<Child, std::uint64_t>> running;
    const auto first = static_cast<std::uint64_t>(options.firstSeed);
    // The last seed is included: first seed 1 with 10 seeds plays 1 to 10.
    const std::uint64_t last = first + static_cast<std::uint64_t>(options.seeds) - 1;
    std::uint64_t next = first;
    while (next <= last || !running.empty()) {
        // At least one child is allowed even when `jobs` is 0 or less; otherwise the code below
        // would take the front of an empty list.
        while (next <= last && running.size() < static_cast<std::size_t>(std::max(1, options.jobs))) {
            const std::uint64_t seed = next++;
            // `options` can be captured by reference because Start forks and runs the work before
            // it returns; the child has its own copy of the memory.
            running.emplace_back(Start([seed, &options] { return ToJson(PlaySeed(seed, options)).dump(); }),
                                 seed);
        }
        // Waits for the oldest child, not the first to end. With 3 jobs, seed 4 starts only once
        // seed 1 is collected, even if seed 2 ended earlier.
        results.push_back(FinishSeed(running.front().first, running.front().second));
        running.erase(running.begin());
    }
    std::sort(results.begin(), results.end(), [](auto& a, auto& b) { return a.seed < b.seed; });
    return results;
}

int PrintBalance(std::ostream& out, const std::vector<SeedResult>& results, const BalanceOptions& options) {
    out << "== Balance: autoplay from a new save, cheapest permanent upgrades between runs, no videos\n";
    for (const auto& seed : results) {
        out << fmt::format("-- seed {} (cheapest first upgrade {:.0f} coins){}\n", seed.seed,
                           seed.cheapestFirstPrice, seed.error.empty() ? "" : "  STOPPED: " + seed.error);
        out << " run stage result  seconds first-perk last-perk perks track pieces allowed  speed distance "
               "payout next-price bought\n";
        for (const auto& r : seed.runs)
            if (!r.stuck.empty())
                out << fmt::format("{:4} {:5} STUCK  {}\n", r.run, r.stage, r.stuck);
            else
                out << fmt::format(
                    "{:4} {:5} {:6} {:8.1f} {:10.1f} {:9.1f} {:5} {:5} {:6} {:7} {:6.2f} {:8} {:6.0f} "
                    "{:10.0f} {:6}\n",
                    r.run, r.stage, r.won ? "won" : "lost", r.seconds, r.firstPerkSeconds, r.lastPerkSeconds,
                    r.perks, r.trackPerks, r.pieces, r.allowance, r.speed, r.distance, r.payout, r.nextPrice,
                    r.bought);
        std::map<int, int> runsPerStage;
        // Stuck runs count as well, and the map keeps the stages in ascending order. A stage that
        // was not played has no entry.
        for (const auto& r : seed.runs) ++runsPerStage[r.stage];
        std::string perStage;
        for (const auto& [stage, runs] : runsPerStage) perStage += fmt::format(" {}", runs);
        out << "  runs per stage:" << perStage << "\n";
    }

    // The index is what ties a criterion's text, its checks and its measured value together, so
    // the three places must be changed alike.
    std::vector<Criterion> criteria(10);
    criteria[0].text = fmt::format("the first perk comes within {} s, before the track runs out (every run)",
                                   FirstPerkWithinSeconds);
    criteria[1].text = fmt::format("a first run lasts {} s or more", ShortestRunSeconds);
    criteria[2].text = "a first run ends short of the finish";
    criteria[3].text = "a first run pays for at least one upgrade";
    criteria[4].text =
        fmt::format("stage 1 falls in {} to {} runs", FirstStageFewestRuns, FirstStageMostRuns);
    criteria[5].text =
        fmt::format("none of stages 2 to {} takes more than {} runs", options.stages, LaterStageMostRuns);
    criteria[6].text = fmt::format("runs last between {} s and {} s", ShortestRunSeconds, LongestRunSeconds);
    criteria[7].text = fmt::format("every lost run pays {:.0f}% or more of the next upgrade's price",
                                   VisibleShareOfNextPrice * 100);
    criteria[8].text = "never taking a rail perk always loses (a new player, and after the last stage)";
    criteria[9].text = "there is always something to press: no run stuck";
    int stuckRuns = 0;

    // Each value starts at the far end from what it looks for, so the first row measured replaces
    // it.
    double slowestPerk = 0, shortestFirst = 1e9, longest = 0, shortest = 1e9, worstShare = 1e9,
           worstFirstPay = 1e9;
    int fewestFirst = 1 << 20, mostFirst = 0, mostLater = 0;
    for (const auto& seed : results) {
        // A seed that stopped misses every criterion, and its rows are not weighed: half a game
        // proves nothing about balance.
        if (!seed.error.empty()) {
            for (auto& c : criteria) c.met = false;
            continue;
        }
        std::map<int, int> runsPerStage;
        bool wonStage[64] = {};
        for (const auto& r : seed.runs) {
            // Counted before the stuck test, so a stuck run still adds to its stage's number of
            // runs, while its empty seconds and payout stay out of the checks below.
            ++runsPerStage[r.stage];
            if (!r.stuck.empty()) {
                ++stuckRuns;
                criteria[9].met = false;
                continue;
            }
            if (r.won && r.stage < 64) wonStage[r.stage] = true;
            // −1 stands for no perk and must not pass as a very early one. The run also needs at
            // least one piece laid, so a perk in time without any track does not pass.
            const bool perkInTime =
                r.firstPerkSeconds >= 0 && r.firstPerkSeconds <= FirstPerkWithinSeconds && r.pieces > 0;
            if (!perkInTime) criteria[0].met = false;
            // A run without a perk counts as 1e9 s, else its −1 would vanish behind the other
            // values of the maximum.
            slowestPerk = std::max(slowestPerk, r.firstPerkSeconds < 0 ? 1e9 : r.firstPerkSeconds);
            if (r.seconds < ShortestRunSeconds || r.seconds > LongestRunSeconds) criteria[6].met = false;
            longest = std::max(longest, r.seconds);
            shortest = std::min(shortest, r.seconds);
            if (!r.won) {
                // A payout of 30 against a price of 200 is 0.15 and passes; 15 is 0.075 and
                // misses. A price of 0 gives share 0 and so a miss, without dividing by it.
                const double share = r.nextPrice > 0 ? r.payout / r.nextPrice : 0;
                worstShare = std::min(worstShare, share);
                if (share < VisibleShareOfNextPrice) criteria[7].met = false;
            }
        }
        // With no rows there is no first run to look at, and front() on an empty vector is
        // undefined.
        if (seed.runs.empty()) {
            for (auto& c : criteria) c.met = false;
            continue;
        }
        // This row may be a stuck one. Its seconds and payout are then 0, so it misses the length
        // of a first run.
        const auto& first = seed.runs.front();
        shortestFirst = std::min(shortestFirst, first.seconds);
        if (first.seconds < ShortestRunSeconds) criteria[1].met = false;
        if (first.won) criteria[2].met = false;
        // Below zero means the first run fell short: 80 coins against a price of 100 gives −20.
        worstFirstPay = std::min(worstFirstPay, first.payout - seed.cheapestFirstPrice);
        if (first.payout < seed.cheapestFirstPrice) criteria[3].met = false;
        const int first1 = runsPerStage[1];
        fewestFirst = std::min(fewestFirst, first1);
        mostFirst = std::max(mostFirst, first1);
        // The count alone is not enough: a stage tried three times and never won is also a miss.
        if (!wonStage[1] || first1 < FirstStageFewestRuns || first1 > FirstStageMostRuns)
            criteria[4].met = false;
        for (int stage = 2; stage <= options.stages; ++stage) {
            mostLater = std::max(mostLater, runsPerStage[stage]);
            if (!wonStage[stage] || runsPerStage[stage] > LaterStageMostRuns) criteria[5].met = false;
        }
        if (!seed.noRailFreshLost || !seed.noRailLateLost) criteria[8].met = false;
    }
    // These are the worst values over the seeds that finished. A stopped seed adds nothing to
    // them, so a criterion can be missed beside a number that looks good.
    criteria[0].measured = fmt::format("slowest first perk {:.1f} s", slowestPerk);
    criteria[1].measured = fmt::format("shortest first run {:.1f} s", shortestFirst);
    criteria[2].measured = criteria[2].met ? "every first run lost" : "a first run won";
    criteria[3].measured = fmt::format("smallest first payout less the price: {:.0f}", worstFirstPay);
    criteria[4].measured = fmt::format("{} to {} runs", fewestFirst, mostFirst);
    criteria[5].measured = fmt::format("at most {} runs", mostLater);
    criteria[6].measured = fmt::format("{:.1f} s to {:.1f} s", shortest, longest);
    criteria[7].measured = fmt::format("smallest share {:.0f}%", worstShare * 100);
    criteria[9].measured = fmt::format("{} stuck runs", stuckRuns);
    criteria[8].measured = criteria[8].met ? "lost on every seed" : "a run without rail perks did not lose";

    int missed = 0;
    out << "-- criteria over " << results.size() << " seeds\n";
    for (const auto& c : criteria) {
        out << fmt::format("  [{}] {}: {}\n", c.met ? "met   " : "MISSED", c.text, c.measured);
        missed += c.met ? 0 : 1;
    }
    // 0 means that all ten were met.
    return missed;
}

}  // namespace bench
