// railhead-monkey: plays the real game at random for a long stretch of simulated time and reports
// anything that went wrong. The same monkey runs a short stretch in the tests.

#include "app/Monkey.h"

#include <charconv>
#include <cstdlib>
#include <iostream>
#include <string>
#include <string_view>

namespace {

constexpr std::string_view Usage =
    "usage: railhead-monkey [--seed N] [--hours H | --seconds S] [--assets DIR]... [--data-dir DIR]\n"
    "                       [--restart-every SECONDS] [--errors-allowed] [--trace]\n"
    "Plays the game at random on a simulated clock and prints what it did and any problem.\n"
    "Without --data-dir it plays in a new temporary folder, which is kept when a problem is found.\n";

// Succeeds only when the number takes up the whole text, so "12" passes while "12x" and an empty
// text fail.
template <typename T>
bool Parse(std::string_view text, T& value) {
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size();
}

}  // namespace

int main(int argc, char** argv) {
    game::MonkeyPlan plan;
    bool trace = false;
    bool ownFolder = true;
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        const bool hasValue = i + 1 < argc;
        const std::string_view value = hasValue ? argv[i + 1] : "";
        double number = 0;
        // A missing or malformed value makes the whole condition false, so the argument falls
        // through to the usage error at the end of the chain. The extra `++i` in a branch steps
        // over the value it has used.
        if (argument == "--seed" && hasValue && Parse(value, plan.seed)) {
            ++i;
        } else if (argument == "--hours" && hasValue && Parse(value, number) && number > 0) {
            // Shares one field with `--seconds`, so the later of the two wins; 1.5 hours becomes
            // 5400 seconds.
            plan.seconds = number * 3600.0, ++i;
        } else if (argument == "--seconds" && hasValue && Parse(value, number) && number > 0) {
            plan.seconds = number, ++i;
        } else if (argument == "--restart-every" && hasValue && Parse(value, number) && number > 0) {
            plan.secondsBetweenRestarts = number, ++i;
        } else if (argument == "--assets" && hasValue) {
            plan.assetDirs.emplace_back(value), ++i;
        } else if (argument == "--data-dir" && hasValue) {
            // A folder named by the caller is never removed, whatever the run finds.
            plan.dataDir = value, ownFolder = false, ++i;
        } else if (argument == "--errors-allowed") {
            plan.errorsAllowed = true;
        } else if (argument == "--trace") {
            trace = true;
        } else if (argument == "--help") {
            std::cout << Usage;
            return 0;
        } else {
            std::cerr << "railhead-monkey: cannot use \"" << argument << "\" here\n" << Usage;
            return 2;
        }
    }
    std::error_code error;
    // Waits until the loop is over because `--seed` may stand anywhere on the command line; seed 7
    // gives "railhead-monkey-7".
    if (ownFolder)
        plan.dataDir =
            std::filesystem::temp_directory_path() / ("railhead-monkey-" + std::to_string(plan.seed));
    // A folder that exists already is no error. Failures come back in `error` instead of being
    // thrown, as this stands outside the `try`.
    std::filesystem::create_directories(plan.dataDir, error);
    if (error) {
        std::cerr << "railhead-monkey: cannot make the data folder " << plan.dataDir << ": "
                  << error.message() << '\n';
        return 1;
    }
    try {
        // Trace lines go to standard error, which leaves standard output to the report.
        auto report = game::RunMonkey(plan, [trace](const std::string& line) {
            if (trace) std::cerr << line << '\n';
        });
        std::cout << report.Summary() << '\n';
        for (const auto& problem : report.problems) std::cout << "  " << problem << '\n';
        // Uses the overload that takes an error code, so a folder that can't be deleted doesn't
        // throw and turn a run without problems into exit code 1.
        if (report.problems.empty() && ownFolder) std::filesystem::remove_all(plan.dataDir, error);
        if (!report.problems.empty()) std::cout << "the save and logs are in " << plan.dataDir << '\n';
        // Exit code 1 covers both problems found and a run that stopped on an exception; 2 is kept
        // for a bad command line.
        return report.problems.empty() ? 0 : 1;
    } catch (const std::exception& failure) {
        std::cerr << "railhead-monkey stopped: " << failure.what() << '\n';
        return 1;
    }
}
