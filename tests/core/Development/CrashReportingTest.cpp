/*
 * Checks that a reported exception reaches both the log and a file with one JSON object per line.
 * Reports go through a static helper that holds a pointer to the reporter in use, so a test sets
 * it first and clears it before the reporter is destroyed.
 */
#include "core/Development/CrashlyticsHelper.h"
#include "core/LogCapture.h"
#include "engine/host/TempFolder.h"
#include "platform/CrashReporter.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// Parses line by line; a malformed line throws and fails the test.
std::vector<nlohmann::json> Lines(const std::filesystem::path& file) {
    std::vector<nlohmann::json> lines;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
    return lines;
}

TEST(CrashReporting, AReportIsAnErrorLineALogLineAndANonFatalRecord) {
    TempFolder folder;
    platform::LocalCrashReporter reporter(folder.Path());
    core::testing::LogCapture log;
    core::CrashlyticsHelper::Use(&reporter);
    core::CrashlyticsHelper::LogException("Popup not destroyed: \"Shop\"!");
    core::CrashlyticsHelper::LogException(std::out_of_range("stage 9 has no row"));
    core::CrashlyticsHelper::LogException<std::invalid_argument>("CurrencyViewData for Gems not found");
    core::CrashlyticsHelper::Use(nullptr);
    core::CrashlyticsHelper::LogException("after the reporter has gone");

    // The fourth report comes after the reporter was cleared: it still logs an error but writes no
    // line.
    EXPECT_EQ(log.Errors(), 4);
    EXPECT_EQ(log.Errors("Popup not destroyed: \"Shop\"!"), 1);
    ASSERT_EQ(reporter.Path(), folder.Path() / "services" / "crashes.jsonl");
    const auto lines = Lines(reporter.Path());
    // Three reports write two lines each, a log entry then a nonFatal one, so even indexes are
    // logs and odd ones are records.
    ASSERT_EQ(lines.size(), 6u) << "nothing is recorded without a reporter";
    EXPECT_EQ(lines[0], nlohmann::json({{"log", "Popup not destroyed: \"Shop\"!"}}));
    EXPECT_EQ(lines[1]["nonFatal"]["message"], "Popup not destroyed: \"Shop\"!");
    EXPECT_EQ(lines[3]["nonFatal"],
              nlohmann::json({{"type", "std::out_of_range"}, {"message", "stage 9 has no row"}}));
    EXPECT_EQ(lines[5]["nonFatal"]["type"], "std::invalid_argument");
}

TEST(CrashReporting, TextThatIsNotUtf8IsKeptReadable) {
    TempFolder folder;
    platform::LocalCrashReporter reporter(folder.Path());
    // The byte 0xff never occurs in valid UTF-8, so it would break plain JSON serialisation; the
    // text after it must survive.
    reporter.Log("bad byte \xff here");
    const auto lines = Lines(reporter.Path());
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0]["log"].get<std::string>().find("here"), std::string::npos);
}

}  // namespace
