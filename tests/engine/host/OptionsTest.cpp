/*
 * Checks how command lines become engine::Options and how bad ones end. Parse builds an argv and
 * returns the engine's CommandLine: a set exitCode means the program should stop with that status
 * and message, an empty one that options are ready for use. The failing cases share
 * ExpectSentence, which holds every error message to the same form, including the one an
 * Application throws when its data folder cannot be used.
 */
#include "engine/host/Application.h"
#include "engine/host/Options.h"
#include "engine/host/TempFolder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

namespace {

using engine::Program;

// argv points into the strings of words, so words must be complete before the first c_str() is
// taken; a later insert could move them.
engine::CommandLine Parse(Program program, std::vector<std::string> words) {
    // Stands for argv[0], which a command line parser skips as the program's name.
    words.insert(words.begin(), "railhead");
    std::vector<const char*> argv;
    for (auto& word : words) argv.push_back(word.c_str());
    return engine::ParseCommandLine(program, static_cast<int>(argv.size()), argv.data());
}

/// One line that starts with a capital and ends with a full stop, and says what to do.
void ExpectSentence(const std::string& message) {
    // An ASSERT here leaves only this helper, but it keeps front() and back() from being called on
    // an empty string.
    ASSERT_FALSE(message.empty());
    // The cast is needed because isupper is undefined for negative values, which a plain char can
    // hold.
    EXPECT_TRUE(std::isupper(static_cast<unsigned char>(message.front()))) << message;
    EXPECT_EQ(message.back(), '.') << message;
    EXPECT_EQ(message.find('\n'), std::string::npos) << message;
}

TEST(Options, MistakesAreOneSentenceNamingTheOptionAndAFailingStatus) {
    TempFolder folder;
    // The temporary stream closes at the end of the statement, so the file is complete before a
    // path to it is parsed.
    std::ofstream(folder / "file") << "not a folder";
    struct Case {
        Program program;
        std::vector<std::string> words;
        std::string mentions;
    };
    // Each case gives the program, its words and a fragment the message must contain. Which
    // program parses matters: --frame is unknown to the game but known to the driver, where its
    // value is what gets refused.
    for (const auto& [program, words, mentions] : std::vector<Case>{
             {Program::Game, {"--bogus"}, "--bogus"},
             {Program::Game, {"--seed", "minus"}, "seed"},
             {Program::Game, {"--seed", "-4"}, "seed"},
             {Program::Game, {"--size", "540"}, "size"},
             {Program::Game, {"--size", "0x960"}, "size"},
             {Program::Game, {"--size", "540x960x3"}, "size"},
             {Program::Game, {"--assets", (folder / "missing").string()}, "missing"},
             {Program::Game, {"--assets", (folder / "file").string()}, "--assets"},
             {Program::Game, {"--frame", "0.1"}, "--frame"},  // the driver's alone
             {Program::Driver, {"--frame", "0"}, "frame"},
             {Program::Driver, {"--frame", "nan"}, "frame"},
             {Program::Driver, {"--epoch", "soon"}, "epoch"},
             {Program::Driver, {"--data-dir"}, "--data-dir"},
             {Program::Driver, {"stray"}, "stray"},
         }) {
        SCOPED_TRACE(words.front());
        auto line = Parse(program, words);
        // Asserted, not expected, since the next line dereferences it.
        ASSERT_TRUE(line.exitCode);
        EXPECT_NE(*line.exitCode, 0);
        ExpectSentence(line.message);
        EXPECT_NE(line.message.find(mentions), std::string::npos) << line.message;
    }
}

TEST(Options, FillsDefaultsAndKeepsAssetFoldersInFrontOfTheBuiltInOnes) {
    TempFolder folder;
    // Has to exist before parsing, because a missing --assets folder is an error.
    std::filesystem::create_directories(folder / "extra");
    ::setenv("XDG_DATA_HOME", folder.Path().c_str(), 1);
    // Parsed while XDG_DATA_HOME points into the temporary folder; the variable is removed right
    // afterwards so that later tests do not inherit it.
    auto line =
        Parse(Program::Driver, {"--assets", (folder / "extra").string(), "--seed", "7", "--epoch", "100"});
    ::unsetenv("XDG_DATA_HOME");
    ASSERT_FALSE(line.exitCode) << line.message;
    const auto& options = line.options;
    EXPECT_EQ(options.dataDir, folder.Path() / "Railhead");
    // The given folder comes first and the built-in one is still appended.
    EXPECT_EQ(options.assetDirs,
              (std::vector<std::filesystem::path>{folder / "extra", engine::BuiltInAssetsDir()}));
    EXPECT_EQ(options.seed, 7u);
    EXPECT_EQ(options.size, glm::ivec2(540, 960));
    // Tells a default size from one asked for, even if both were 540x960.
    EXPECT_FALSE(options.sizeGiven);
    EXPECT_EQ(options.epochUnixSeconds, 100);
    EXPECT_DOUBLE_EQ(options.frameSeconds, 1.0 / 60.0);
    // Derived from the data folder, as no --backend was given.
    EXPECT_EQ(options.backendFile, options.dataDir / "backend.sqlite");
    EXPECT_FALSE(options.account.empty());

    auto sized =
        Parse(Program::Game, {"--size", "320x480", "--account", "ana", "--data-dir", folder.Path().string()});
    ASSERT_FALSE(sized.exitCode) << sized.message;
    EXPECT_EQ(sized.options.size, glm::ivec2(320, 480));
    EXPECT_TRUE(sized.options.sizeGiven);
    EXPECT_EQ(sized.options.account, "ana");
    // A folder given with --data-dir is used as it is, without the "Railhead" that the default
    // appends.
    EXPECT_EQ(sized.options.dataDir, folder.Path());
}

// Both set exitCode like a mistake does, but to 0, so a caller stops in either case and only the
// status differs.
TEST(Options, HelpAndVersionEndAtOnceWithSuccess) {
    auto version = Parse(Program::Game, {"--version"});
    ASSERT_TRUE(version.exitCode);
    EXPECT_EQ(*version.exitCode, 0);
    // This text carries its own line end, unlike the error sentences, which end in a full stop.
    EXPECT_EQ(version.message, "railhead 1.0.0\n");

    auto help = Parse(Program::Driver, {"--help"});
    ASSERT_TRUE(help.exitCode);
    EXPECT_EQ(*help.exitCode, 0);
    for (const char* option : {"--data-dir", "--assets", "--seed", "--size", "--backend", "--account",
                               "--frame", "--epoch", "--version"})
        EXPECT_NE(help.message.find(option), std::string::npos) << option;
}

TEST(Options, AnUnusableDataFolderStopsTheStartWithASentence) {
    TempFolder folder;
    std::ofstream(folder / "file") << "in the way";
    // Two ways to fail: the path is itself a file, or it lies below a file and cannot be created.
    for (const auto& dataDir : {folder / "file", folder / "file" / "below"}) {
        SCOPED_TRACE(dataDir);
        engine::Options options;
        options.dataDir = dataDir;
        options.assetDirs = {engine::BuiltInAssetsDir()};
        // Only StartupError is caught; another type would escape and be reported by the test
        // framework as a failure.
        try {
            engine::Application application(options, std::make_shared<engine::SimulatedWallClock>(0));
            // Reached only if the constructor returned, which means the folder was accepted.
            ADD_FAILURE() << "the application started";
        } catch (const engine::StartupError& error) {
            ExpectSentence(error.what());
            EXPECT_NE(std::string(error.what()).find("--data-dir"), std::string::npos) << error.what();
        }
    }
}

}  // namespace
