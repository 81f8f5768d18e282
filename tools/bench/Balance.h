#pragma once

// The balance table: a sensible player (the driver's `autoplay`) plays the shipped game from a new
// save, buys the cheapest permanent upgrades it can afford between runs and never watches a
// video, over several seeds. Each run is one row; the criteria the game's balance is held to are
// checked against the rows and printed as met or missed.

#include <glm/vec2.hpp>

#include <cstdint>
#include <iosfwd>
#include <string>
#include <vector>

namespace bench {

struct RunRow {
    int run = 0;    // 1-based, per seed
    int stage = 0;  // 1-based, the stage played
    bool won = false;
    double seconds = 0;            // of play, from the run's first frame to its result
    double firstPerkSeconds = -1;  // −1 when no perk came
    int pieces = 0;                // of track laid by the player
    int distance = 0;              // rows past the start area, as the result popup shows it
    double payout = 0;
    double nextPrice = 0;  // the cheapest upgrade still to buy, before this run's payout
    int bought = 0;        // levels bought after the run
    std::string stuck;     // why the player could not go on, when nothing they could press moved the run
    int perks = 0, trackPerks = 0;  // perks chosen, of them the track's
    double lastPerkSeconds = -1;
    int allowance = 0;  // pieces the track perks allowed; more than laid: the track had nowhere to go
    double speed = 0;   // the train's at the end, in pieces per second
};

struct SeedResult {
    std::uint64_t seed = 0;
    std::vector<RunRow> runs;
    double cheapestFirstPrice = 0;  // the cheapest level 1 of all upgrades
    bool noRailFreshLost = false, noRailLateLost = false;
    std::string error;  // the session stopped short
};

struct BalanceOptions {
    int seeds = 10;
    int stages = 10;  // play until this many stages are won
    int maxRuns = 160;
    int jobs = 3;  // seeds played at once, each in a process of its own
    int windowWidth = 540, windowHeight = 960;
    int firstSeed = 1;
    std::vector<std::string> assetFolders;  // in front of the shipped assets, to try a table first
};

std::vector<SeedResult> PlayBalance(const BalanceOptions& options);
/// Prints the rows and the criteria; returns how many criteria were missed.
int PrintBalance(std::ostream& out, const std::vector<SeedResult>& results, const BalanceOptions& options);

}  // namespace bench
