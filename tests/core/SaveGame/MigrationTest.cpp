/*
 * Checks how saved JSON text is brought up to the running version. Migrate reads the text's
 * version, runs the steps newer than it and returns the text stamped with the running version,
 * while a failing step throws to the caller. Two sample steps, one that renames a member and one
 * that throws, cover both outcomes.
 */
#include "core/Development/CrashlyticsHelper.h"
#include "core/LogCapture.h"
#include "core/SaveGame/Migration.h"
#include "core/SaveGame/SaveSerializer.h"
#include "platform/CrashReporter.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace {

/// Renames a member that version 1.1 called differently.
class RenameCoins final : public core::MigrateToVersion {
public:
    core::SaveVersion Version() const override { return *core::SaveVersion::Parse("1.1"); }
    void Execute(nlohmann::ordered_json& save) override {
        // The texts without Gold need this check: on a mutable object, reading save["Gold"] would
        // insert a null and then copy it to Coins.
        if (save.contains("Gold")) {
            save["Coins"] = save["Gold"];
            save.erase("Gold");
        }
        ++runs;
    }
    int runs = 0;
};

class Broken final : public core::MigrateToVersion {
public:
    core::SaveVersion Version() const override { return *core::SaveVersion::Parse("2.0.0"); }
    void Execute(nlohmann::ordered_json&) override { throw std::runtime_error("broken step"); }
};

TEST(Migration, StepsNewerThanTheTextRunAndTheRunningVersionIsStamped) {
    std::vector<std::unique_ptr<core::MigrateToVersion>> steps;
    steps.push_back(std::make_unique<RenameCoins>());
    // Stays valid when the vector grows later, since only the owning pointers move and not the
    // step itself.
    auto& rename = static_cast<RenameCoins&>(*steps[0]);

    const auto old = nlohmann::json::parse(core::MigrationExecutor::Migrate(R"({"Gold":5})", "1.2.0", steps));
    EXPECT_EQ(old["Coins"], 5);
    EXPECT_EQ(old["Version"], "1.2.0");
    EXPECT_EQ(rename.runs, 1);  // a text without a version counts as 0.0.0

    (void)core::MigrationExecutor::Migrate(R"({"Version":"1.1.0","Gold":5})", "1.2.0", steps);
    EXPECT_EQ(rename.runs, 1);  // already at the step's version

    steps.push_back(std::make_unique<Broken>());
    EXPECT_THROW((void)core::MigrationExecutor::Migrate(R"({"Version":"1.0"})", "2.0.0", steps),
                 std::runtime_error);
}

/// The lines that reach the crash reporter's log.
struct CrashLog final : platform::ICrashReporter {
    // Registers itself for as long as it lives, so the helper never points at a destroyed log.
    CrashLog() { core::CrashlyticsHelper::Use(this); }
    ~CrashLog() override { core::CrashlyticsHelper::Use(nullptr); }
    void Log(std::string_view message) override { lines.emplace_back(message); }
    void RecordNonFatal(std::string_view, std::string_view) override { ++reports; }
    void SetUserId(std::string_view) override {}
    void ReportUncaughtExceptionsAsFatal() override {}
    std::vector<std::string> lines;
    int reports = 0;
};

TEST(Migration, StepsAreLoggedWithTheVersionsAsWrittenAndAFailureNamesTheStepToTheCrashReporter) {
    std::vector<std::unique_ptr<core::MigrateToVersion>> steps;
    steps.push_back(std::make_unique<RenameCoins>());
    steps.push_back(std::make_unique<Broken>());
    core::testing::LogCapture log;
    CrashLog crashes;
    EXPECT_THROW((void)core::MigrationExecutor::Migrate(R"({"Version":"1.0"})", "2.0.0", steps),
                 std::runtime_error);
    // Versions are printed with the parts they were written with, 1.1 and 1.0, not padded to a
    // common length.
    EXPECT_EQ(log.Infos("Migration to version 1.1 was successful. Initial version: 1.0"), 1);
    // Comparing the whole list also shows that the successful first step sends nothing here.
    EXPECT_EQ(crashes.lines,
              std::vector<std::string>{"Migration failed from 1.0 on Broken with error: broken step"});
    EXPECT_EQ(crashes.reports, 0);  // a line that goes with the next report, not a report itself
}

TEST(Migration, VersionNumbersHaveTwoToFourParts) {
    for (const char* good : {"1.0", "0.0.0", "1.2.3.4", "10.20"})
        EXPECT_TRUE(core::SaveVersion::Parse(good)) << good;
    // Beyond wrong part counts and empty parts, a sign is refused, and so is a number too large
    // for 64 bits.
    for (const char* bad :
         {"", "1", "1.", ".1", "1.2.3.4.5", "a.b", "1.-2", "1..2", "99999999999999999999.1"})
        EXPECT_FALSE(core::SaveVersion::Parse(bad)) << bad;
    // Parts compare as numbers; as text, 1.10 would sort before 1.9. Absent parts count as zero in
    // comparisons, yet ToString keeps the number of parts given.
    EXPECT_LT(*core::SaveVersion::Parse("1.9"), *core::SaveVersion::Parse("1.10"));
    EXPECT_EQ(*core::SaveVersion::Parse("1.2"), *core::SaveVersion::Parse("1.2.0.0"));
    EXPECT_EQ(core::SaveVersion::Parse("0.0.0")->ToString(), "0.0.0");
    EXPECT_EQ(core::SaveVersion::Parse("1.2.3.4")->ToString(), "1.2.3.4");
    // A version that is present but not a string is an error, unlike an absent one, which counts
    // as 0.0.0.
    EXPECT_THROW((void)core::MigrationExecutor::Migrate(R"({"Version":5})", "1.0.0"), core::SaveLoadError);
}

}  // namespace
