// A short stretch of the seeded monkey on the shipped game and on the one with every feature. The
// long runs are made with railhead-monkey; these run under the sanitizers in CI.

#include "app/Monkey.h"
#include "scenarios/GameSession.h"

#include <gtest/gtest.h>

namespace {

std::string Problems(const game::MonkeyReport& report) {
    std::string text = report.Summary();
    for (const auto& problem : report.problems) text += "\n  " + problem;
    return text;
}

TEST(Monkey, PlaysTheShippedGameWithoutAFault) {
    scenarios::DataFolder folder;
    game::MonkeyPlan plan;
    plan.seed = 7;
    plan.seconds = 200.0;
    plan.secondsBetweenRestarts = 90.0;
    plan.dataDir = folder.path;
    const auto report = game::RunMonkey(plan);
    EXPECT_TRUE(report.problems.empty()) << Problems(report);
    EXPECT_EQ(report.errors, 0) << Problems(report);
    EXPECT_GE(report.starts, 2) << "the stretch should quit and start again at least once";
    EXPECT_GT(report.taps, 20);
}

TEST(Monkey, PlaysTheGameWithEveryFeatureWithoutAFault) {
    scenarios::DataFolder folder;
    game::MonkeyPlan plan;
    plan.seed = 11;
    plan.seconds = 180.0;
    plan.secondsBetweenRestarts = 90.0;
    plan.dataDir = folder.path;
    plan.assetDirs = {std::filesystem::path(RAILHEAD_TEST_DATA) / "all_features"};
    const auto report = game::RunMonkey(plan);
    EXPECT_TRUE(report.problems.empty()) << Problems(report);
}

}  // namespace
