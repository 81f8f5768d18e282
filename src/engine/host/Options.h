#pragma once

// The command line of the game and its tools, and the errors that stop a start.

#include <glm/vec2.hpp>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace engine {

/// A reason the application cannot start, written as one sentence for the person who started it.
class StartupError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// Which program reads the command line: the game, or the driver with its simulated clock.
enum class Program { Game, Driver };

/// What the command line asked for, with the defaults filled in.
struct Options {
    static constexpr glm::ivec2 DefaultSize{540, 960};

    std::filesystem::path dataDir;
    /// Asset folders, searched in this order; the built-in one is last.
    std::vector<std::filesystem::path> assetDirs;
    /// Nothing when no seed was given: the application then draws one and logs it.
    std::optional<std::uint64_t> seed;
    glm::ivec2 size = DefaultSize;
    /// False when `size` is the default, which a host may shrink to fit a smaller display.
    bool sizeGiven = false;
    std::filesystem::path backendFile;
    std::string account;

    // The driver's
    double frameSeconds = 1.0 / 60.0;
    /// Where the simulated wall clock starts; nothing for now.
    std::optional<std::int64_t> epochUnixSeconds;
};

/// The outcome of reading a command line: options to run with, or a reason to stop at once.
struct CommandLine {
    Options options;
    /// Set when the program should end now: 0 after `--help` or `--version`, non-zero after a
    /// mistake. `message` then holds the text to show (on standard output for 0, else standard error).
    std::optional<int> exitCode;
    std::string message;
};

/// The folder of assets the build ships with.
std::filesystem::path BuiltInAssetsDir();

/// Reads the options of the game or the driver. Never throws: a mistake becomes one sentence
/// that says what to change. The data folder is only named here; `PrepareDataFolder` checks it.
CommandLine ParseCommandLine(Program program, int argc, const char* const* argv);

}  // namespace engine
