/*
 * Turns the arguments into filled-in options, or into an exit code with a message. The settings
 * file is loaded first, because its version and product name are needed later on. CLI11 then only
 * collects the values as strings; the numbers, sizes and folders are checked here, so that a
 * mistake gets its own sentence with a way out. The first mistake found ends the reading, and
 * defaults fill in what was not given.
 */
#include "engine/host/Options.h"

#include "engine/host/DataFolder.h"
#include "engine/host/Settings.h"

#include <fmt/format.h>
#include <CLI/CLI.hpp>

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace engine {
namespace {

constexpr int MaxSide = 16384;

// Accepts the text only when the number uses all of it. `from_chars` stops at the first character
// it cannot use, so "42" gives 42 while "42x" stops before the end and gives nothing. It skips no
// leading spaces and takes no plus sign, refuses a minus sign for unsigned types, and reports a
// value too large for the type as an error.
template <typename Number>
std::optional<Number> ParseNumber(std::string_view text) {
    Number value{};
    const auto* end = text.data() + text.size();
    auto [at, error] = std::from_chars(text.data(), end, value);
    if (error != std::errc() || at != end || text.empty()) return std::nullopt;
    return value;
}

// Splits at the first "x" or "X": "540x960" gives 540 and 960. A second cross, as in "540x960x2",
// leaves "960x2" as the height, which `ParseNumber` refuses. Both sides must lie from 1 to
// `MaxSide`.
std::optional<glm::ivec2> ParseSize(std::string_view text) {
    const auto cross = text.find_first_of("xX");
    if (cross == std::string_view::npos) return std::nullopt;
    auto width = ParseNumber<int>(text.substr(0, cross));
    auto height = ParseNumber<int>(text.substr(cross + 1));
    if (!width || !height || *width < 1 || *height < 1 || *width > MaxSide || *height > MaxSide)
        return std::nullopt;
    return glm::ivec2(*width, *height);
}

std::string DefaultAccount() {
    // A variable that is set but empty counts as missing, so the next name is tried.
    for (const char* name : {"USER", "LOGNAME"})
        if (const char* value = std::getenv(name); value && *value) return value;
    return "Player";
}

/// Turns one of the parser's messages into a sentence with a way out.
std::string Sentence(std::string_view program, std::string what) {
    while (!what.empty() && (what.back() == '.' || what.back() == '\n')) what.pop_back();
    // "--data-dir: 1 required DIR missing" and the like name the option first.
    if (what.rfind("--", 0) == 0) {
        const auto colon = what.find(':');
        const auto option = what.substr(0, colon);
        // "--data-dir: 1 required DIR missing" has "required" after the colon and becomes "The
        // option --data-dir needs a value". The search starts at the colon, so the option's own
        // name cannot match. Otherwise the text after the colon and its space is quoted.
        what = what.find("required", colon) != std::string::npos
                   ? fmt::format("The option {} needs a value", option)
                   : fmt::format("The option {} is not right ({})", option, what.substr(colon + 2));
    }
    return fmt::format("{}. Run {} --help to see the options.", what, program);
}

}  // namespace

std::filesystem::path BuiltInAssetsDir() { return RAILHEAD_SOURCE_ASSETS; }

CommandLine ParseCommandLine(Program program, int argc, const char* const* argv) {
    const std::string name = program == Program::Game ? "railhead" : "railhead-drive";
    CommandLine result;
    // Returns a copy of `result` with its options filled in only as far as reading got, so a
    // caller must look at `exitCode` before using them.
    const auto stop = [&](int code, std::string message) {
        result.exitCode = code;
        result.message = std::move(message);
        return result;
    };

    std::optional<Settings> settings;
    const auto settingsFile = BuiltInAssetsDir() / "settings.yaml";
    // The version and the product are read along with the file because both are used again below,
    // outside this handler. A failure to read them thus ends here as a message instead of escaping
    // as an exception.
    try {
        settings = Settings::Load(settingsFile);
        (void)settings->Version();
        (void)settings->Product();
    } catch (const std::exception& error) {
        return stop(1, fmt::format("The game's settings cannot be read ({}); rebuild the game or restore "
                                   "its assets folder.",
                                   error.what()));
    }

    CLI::App app(program == Program::Game
                     ? "Railhead: lay track ahead of the train."
                     : "Runs Railhead without a window: one command a line on standard input, one JSON "
                       "answer a line on standard output.",
                 name);
    app.set_version_flag("--version", settings->Version(), "Show the version and exit");
    // These stay empty when their option is absent, and the checks after parsing take an empty
    // string to mean "not given".
    std::string dataDir, seed, size, frame, epoch;
    std::vector<std::string> assets;
    Options& options = result.options;
    app.add_option("--data-dir", dataDir,
                   "Folder for the save and the preferences (default: the user's data folder)")
        ->type_name("DIR");
    // One value for each `--assets`, gathered in the order given: `--assets a --assets b` yields
    // a, then b. With no limit of one, an occurrence could also swallow the arguments that follow
    // it.
    app.add_option("--assets", assets, "Folder of assets put in front of the built-in ones; may be repeated")
        ->type_name("DIR")
        ->expected(1)
        ->multi_option_policy(CLI::MultiOptionPolicy::TakeAll);
    app.add_option("--seed", seed, "Seed of the random generator; the same seed and input give the same run")
        ->type_name("N");
    app.add_option("--size", size, "Window size in pixels (default 540x960, less on a smaller display)")
        ->type_name("WxH");
    std::string backend, account;
    app.add_option("--backend", backend, "The local backend's database file (default: in the data folder)")
        ->type_name("FILE");
    app.add_option("--account", account, "The device's account name (default: the user's login name)")
        ->type_name("NAME");
    // The game does not know these two options, so giving it one is a parse error, and for the
    // game both strings stay empty.
    if (program == Program::Driver) {
        app.add_option("--frame", frame, "Length of a frame in seconds (default 1/60)")->type_name("SECONDS");
        app.add_option("--epoch", epoch, "Where the wall clock starts, in Unix seconds (default: now)")
            ->type_name("UNIX_SECONDS");
    }

    // The order of the handlers matters: CLI11 derives its help and version signals from
    // `ParseError`, so catching that first would report `--help` as a mistake with code 2 instead
    // of 0.
    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        return stop(0, app.help());
    } catch (const CLI::CallForVersion&) {
        return stop(0, fmt::format("{} {}\n", name, settings->Version()));
    } catch (const CLI::ParseError& error) {
        return stop(2, Sentence(name, error.what()));
    }

    if (!seed.empty()) {
        options.seed = ParseNumber<std::uint64_t>(seed);
        if (!options.seed)
            return stop(2, fmt::format("The seed \"{}\" is not a whole number from 0 to {}; pass one like "
                                       "--seed 42.",
                                       seed, std::numeric_limits<std::uint64_t>::max()));
    }
    if (!size.empty()) {
        auto parsed = ParseSize(size);
        if (!parsed)
            return stop(2, fmt::format("The size \"{}\" is not WIDTHxHEIGHT in pixels from 1 to {}; pass one "
                                       "like --size 540x960.",
                                       size, MaxSide));
        options.size = *parsed;
        options.sizeGiven = true;
    }
    if (!frame.empty()) {
        auto parsed = ParseNumber<double>(frame);
        // `from_chars` also reads "nan" and "inf". NaN compares false with both bounds, so only
        // the `isfinite` test stops it.
        if (!parsed || !std::isfinite(*parsed) || *parsed <= 0.0 || *parsed > 1.0)
            return stop(2,
                        fmt::format("The frame length \"{}\" is not a number of seconds above 0 and at most "
                                    "1; pass one like --frame 0.0166667.",
                                    frame));
        options.frameSeconds = *parsed;
    }
    if (!epoch.empty()) {
        options.epochUnixSeconds = ParseNumber<std::int64_t>(epoch);
        // Far enough either way for any test, and small enough that milliseconds never overflow.
        constexpr std::int64_t Limit = 100'000'000'000;
        // The limit of 10^11 seconds is 10^14 milliseconds, far below the 64-bit maximum of about
        // 9.2 * 10^18.
        if (!options.epochUnixSeconds || *options.epochUnixSeconds < -Limit ||
            *options.epochUnixSeconds > Limit)
            return stop(2,
                        fmt::format("The epoch \"{}\" is not a whole number of Unix seconds; pass one like "
                                    "--epoch 1767225600.",
                                    epoch));
    }
    for (const auto& folder : assets) {
        std::error_code error;
        // The error-code overload answers false instead of throwing when the path cannot be
        // examined, so that case gets the same message.
        if (!std::filesystem::is_directory(folder, error))
            return stop(2,
                        fmt::format("The assets folder {} does not exist or is not a folder; check the path "
                                    "given to --assets.",
                                    folder));
        options.assetDirs.push_back(std::filesystem::absolute(folder, error));
    }
    // Must come after the loop, since folders are searched in order: those from the command line
    // get the first say, and the built-in one serves what they lack.
    options.assetDirs.push_back(BuiltInAssetsDir());

    if (!dataDir.empty()) {
        std::error_code error;
        options.dataDir = std::filesystem::absolute(dataDir, error);
    } else if (auto folder = DefaultDataFolder(settings->Product())) {
        options.dataDir = *folder;
    } else {
        return stop(2,
                    "No data folder can be found because neither XDG_DATA_HOME nor HOME is set; pass one "
                    "with --data-dir DIR.");
    }
    // Needs `dataDir` settled first, because the default file lies inside it. A given path is kept
    // as written, without being made absolute.
    options.backendFile =
        backend.empty() ? options.dataDir / "backend.sqlite" : std::filesystem::path(backend);
    options.account = account.empty() ? DefaultAccount() : account;
    return result;
}

}  // namespace engine
