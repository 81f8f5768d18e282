// railhead-bench: plays and measures the real game and prints each figure beside what it is held
// to. `--section balance` plays the balance table only, `--section fast` measures the costs only,
// `--section logic` only the game logic's, and `--measure NAME` takes one of the costs and prints
// its raw figures.

#include "Balance.h"
#include "Fast.h"
#include "FastParts.h"
#include "engine/base/Log.h"

#include <CLI/CLI.hpp>

#include <iostream>

int main(int argc, char** argv) {
    CLI::App app{"Plays and measures Railhead, printing each figure beside its budget."};
    std::string section = "all";
    bench::BalanceOptions balance;
    app.add_option("--section", section, "balance, fast, logic or all")
        ->check(CLI::IsMember({"balance", "fast", "logic", "all"}));
    app.add_option("--seeds", balance.seeds, "seeds of the balance table")->check(CLI::Range(1, 100));
    app.add_option("--stages", balance.stages, "stages each seed plays to")->check(CLI::Range(1, 60));
    app.add_option("--max-runs", balance.maxRuns, "runs each seed plays at most")->check(CLI::Range(1, 1000));
    app.add_option("--first-seed", balance.firstSeed, "the first seed of the balance table")
        ->check(CLI::Range(1, 1000000));
    app.add_option("--assets", balance.assetFolders, "asset folders in front of the shipped ones (balance)");
    app.add_option("--jobs", balance.jobs, "seeds played at once")->check(CLI::Range(1, 16));
    app.add_option("--balance-width", balance.windowWidth, "window width of the balance runs")
        ->check(CLI::Range(320, 4096));
    std::string measure;
    app.add_option("--measure", measure, "one measurement of the fast section, printed raw")
        ->check(CLI::IsMember({"growth", "busy", "far", "logic10", "logic100"}));
    // The bench starts itself again for the measurements that need a fresh process.
    std::string probe, probeData;
    app.add_option("--probe", probe)->group("");
    app.add_option("--probe-data", probeData)->group("");
    CLI11_PARSE(app, argc, argv);

    // The game's own log lines would drown the progress lines.
    engine::log::SetMinimumLevel(engine::log::Level::Warning);
    if (!probe.empty()) return bench::RunProbe(probe, probeData);
    if (!measure.empty()) return bench::MeasureOne(std::cout, measure);
    int missed = 0;
    if (section == "balance" || section == "all") {
        const auto results = bench::PlayBalance(balance);
        missed += bench::PrintBalance(std::cout, results, balance);
    }
    if (section == "fast" || section == "all") missed += bench::MeasureFast(std::cout);
    if (section == "logic") missed += bench::MeasureFast(std::cout, /*logicOnly=*/true);
    std::cout << (missed == 0 ? "every criterion met\n" : std::to_string(missed) + " criteria missed\n");
    return 0;
}
