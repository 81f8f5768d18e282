#pragma once

// The monkey: a seeded random player of the real game and its report.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace game {

/// What the monkey plays and for how long.
struct MonkeyPlan {
    std::uint64_t seed = 1;
    /// Game time to play, over all starts together.
    double seconds = 600.0;
    /// The data folder it plays in; it must exist. Left in place so a failure can be looked at.
    std::filesystem::path dataDir;
    /// Asset folders searched before the built-in one, which is always last (the all-features folder).
    std::vector<std::filesystem::path> assetDirs;
    /// Where the simulated wall clock starts.
    std::int64_t epochUnixMs = 1'800'000'000'000;
    /// On average, this much play between quitting and starting again.
    double secondsBetweenRestarts = 240.0;
    /// False for the shipped game, where any error line is a fault.
    bool errorsAllowed = false;
};

/// What it did and what went wrong. `problems` is empty for a clean run.
struct MonkeyReport {
    double seconds = 0.0;
    int taps = 0, holds = 0, drags = 0, keys = 0, waits = 0, longFrames = 0;
    int backgrounds = 0, clockJumps = 0, starts = 0;
    long errors = 0;
    std::vector<std::string> problems;

    std::string Summary() const;
};

/// Plays the game as a careless player and a misbehaving phone would, from a seed: taps on whatever
/// can be pressed and anywhere else, holds, drags, keys, long frames, trips to the background, the
/// wall clock moved both ways, and quitting and starting again on the same save. Between actions it
/// checks that there is something to press (or that time passes towards something), that no balance
/// is below zero and, after every start, that the save loaded. Each action is passed to `trace`.
MonkeyReport RunMonkey(const MonkeyPlan& plan, const std::function<void(const std::string&)>& trace = {});

}  // namespace game
