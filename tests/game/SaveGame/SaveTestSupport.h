/*
 * Shared helpers for the save tests: a throwaway folder, an environment that points a service at
 * it, commands that each change one value, a log listener and a way to read the file back. A test
 * makes the folder first and builds the service from Environment; ReadBack then opens the same
 * folder with the same key names. The folder and the preference log have to outlive the service
 * working with them.
 */
#pragma once

#include "core/SaveGame/SaveGameService.h"
#include "core/SaveGame/SaveSerializer.h"
#include "engine/base/Log.h"
#include "game/SaveGame/Save.h"
#include "game/SaveGame/SaveCommands.h"

#include <chrono>
#include <filesystem>
#include <map>
#include <mutex>
#include <random>
#include <string>
#include <thread>
#include <vector>

namespace savetest {

using Service = core::SaveGameService<game::Save>;

inline const core::SaveKeySource Names{"Quenbry", "Railhead", "com.quenbry.railhead"};

// Joins a random number and a clock reading into the name so that tests running at once get
// separate folders. Pass it by reference: a copy would delete the folder in its own destructor.
struct TempFolder {
    std::filesystem::path path =
        std::filesystem::temp_directory_path() /
        ("railhead-save-" + std::to_string(std::random_device{}()) + "-" +
         std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()));
    TempFolder() { std::filesystem::create_directories(path); }
    ~TempFolder() { std::filesystem::remove_all(path); }
    std::filesystem::path File() const { return path / "compressedSave.gz"; }
};

/// The preferences the save writes, kept in memory.
struct PreferenceLog {
    std::mutex lock;
    std::map<std::string, std::string, std::less<>> values;
};

inline core::SaveGameEnvironment Environment(const TempFolder& folder, PreferenceLog* preferences = nullptr,
                                             std::string version = "1.0.0") {
    core::SaveGameEnvironment environment{folder.path, Names, std::move(version), {}};
    // Without a log the callback stays as the empty braces left it. With one, the lambda keeps the
    // bare pointer and takes the log's lock, which a reader needs too while a service is running.
    if (preferences)
        environment.storePreference = [preferences](std::string_view key, std::string_view value) {
            std::lock_guard lock(preferences->lock);
            preferences->values[std::string(key)] = std::string(value);
        };
    return environment;
}

/// Every log line written while it lives.
class LogCapture {
public:
    LogCapture() {
        _previous = engine::log::SetListener([this](engine::log::Level level, std::string_view line) {
            std::lock_guard lock(_lock);
            _lines.emplace_back(level, std::string(line));
        });
    }
    // Puts back the listener found at construction, so nested captures must end in reverse order;
    // otherwise the inner one would reinstate a listener whose object is gone.
    ~LogCapture() { engine::log::SetListener(std::move(_previous)); }

    std::vector<std::string> Lines(engine::log::Level level) {
        std::lock_guard lock(_lock);
        std::vector<std::string> found;
        for (const auto& [at, line] : _lines)
            if (at == level) found.push_back(line);
        return found;
    }
    std::string All() {
        std::lock_guard lock(_lock);
        std::string all;
        for (const auto& [at, line] : _lines) all += line + "\n";
        return all;
    }
    // A line counts once however often it contains the text.
    std::size_t Count(std::string_view text) {
        std::lock_guard lock(_lock);
        std::size_t count = 0;
        for (const auto& [at, line] : _lines)
            if (line.find(text) != std::string::npos) ++count;
        return count;
    }

private:
    std::mutex _lock;
    std::vector<std::pair<engine::log::Level, std::string>> _lines;
    engine::log::Listener _previous;
};

/// Sets a wallet balance, waiting for the next write.
class SetCoins final : public game::BatchCommand {
public:
    explicit SetCoins(double amount) : _amount(amount) {}
    void Execute() override { Save().PlayerWallet.CurrencyAmounts.Set("Coins", _amount); }

private:
    double _amount;
};

/// Sets the play time and asks for a write at once.
class ForcePlayTime final : public game::ForceCommand {
public:
    explicit ForcePlayTime(std::int64_t seconds) : _seconds(seconds) {}
    void Execute() override { Save().PlayTimeInSeconds = _seconds; }

private:
    std::int64_t _seconds;
};

/// The record in the folder's save file as a new service would load it, or nothing.
inline std::optional<game::Save> ReadBack(const TempFolder& folder) {
    // Failing to read and failing to parse both give an empty optional, so a caller cannot tell
    // them apart.
    core::SaveGameIO io(Environment(folder));
    auto read = io.ReadJsonFromDisk();
    if (read.kind != core::SaveGameIO::ReadResult::Kind::Read) return std::nullopt;
    try {
        return core::DeserializeSave<game::Save>(read.json);
    } catch (const core::SaveLoadError&) {
        return std::nullopt;
    }
}

/// Waits until `done` holds, for at most a few seconds.
template <typename Done>
bool Eventually(Done done, std::chrono::milliseconds limit = std::chrono::milliseconds(5000)) {
    const auto until = std::chrono::steady_clock::now() + limit;
    // The condition is tested before the clock, so one that already holds succeeds even with a
    // limit of zero. It runs on the calling thread, so whatever it shares with other threads needs
    // its own synchronisation.
    while (!done()) {
        if (std::chrono::steady_clock::now() > until) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

}  // namespace savetest
