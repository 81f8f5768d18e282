#pragma once

// Reading and writing the save file, and keeping an unreadable one aside.

#include "core/SaveGame/SaveFileCodec.h"
#include "engine/base/AtomicFile.h"

#include <atomic>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace core {

namespace SaveGameConstants {
inline constexpr std::string_view SaveFileName = "save.gz";  // the legacy, unencrypted file
inline constexpr std::string_view CompressedSaveFileName = "compressedSave.gz";
/// An unreadable save is kept beside the save under a name that starts with this.
inline constexpr std::string_view UnreadablePrefix = "compressedSave.gz.bad";
}  // namespace SaveGameConstants

/// A save that could not be written: the step that failed and why.
class SaveWriteError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// Where the save lives and how it is keyed: the data folder, and the application's own names.
struct SaveGameEnvironment {
    std::filesystem::path folder;
    SaveKeySource names;
    std::string version;
    /// Stores a preference entry (the hash of the last save read); may be empty.
    std::function<void(std::string_view key, std::string_view value)> storePreference;
};

/// The save file. Every file operation of every instance in the process takes one lock, so a new
/// save service never reads while an old one still writes. A write replaces the file atomically:
/// at every instant the file is the old save or the new one.
class SaveGameIO {
public:
    static constexpr std::string_view ReadHashKey = "LastReadHash";

    explicit SaveGameIO(SaveGameEnvironment environment);

    struct ReadResult {
        enum class Kind { Missing, Read, Unreadable };
        Kind kind = Kind::Missing;
        std::string json;   // the text, when read
        std::string error;  // why not, when unreadable; names no content
    };
    /// Reads and decodes the file; after a successful read stores the text's hash under
    /// "LastReadHash". The file as it was is kept for `KeepUnreadable` after an unreadable read.
    ReadResult ReadJsonFromDisk();

    /// Encrypts, encodes and compresses the text and replaces the file with it. Throws
    /// `SaveWriteError`; the old file is then untouched.
    void WriteJson(std::string_view json);
    /// The same, for a text that comes from elsewhere (the cloud), unchanged.
    void ForceSave(std::string_view json) { WriteJson(json); }

    /// Copies the save file's bytes beside it as "compressedSave.gz.bad", or ".bad.1", ".bad.2" ...
    /// when a different copy already holds that name; an identical earlier copy is reused.
    /// Returns the name kept, or nothing when no copy could be made.
    std::optional<std::string> KeepUnreadable();

    static std::string ComputeSha256Hash(std::string_view rawData);

    /// Moves a legacy save (gzip and Base64 around plain JSON) to the current file when there is no
    /// current file yet; the legacy file is then deleted.
    void TryMigrateFromLegacySave();
    std::optional<std::string> LegacyReadJsonFromDisk();

    /// True while a file operation of this instance is under way.
    bool IsRunning() const { return _isRunning.load(); }
    const std::filesystem::path& FilePath() const { return _file; }
    const SaveGameEnvironment& Environment() const { return _environment; }

    /// Makes a step of the next writes fail, as a full disk would; for tests.
    void SetFault(std::function<bool(engine::FileStep)> fault);

private:
    void RemoveStaleTemporaries();

    SaveGameEnvironment _environment;
    std::filesystem::path _file;
    FileCompressor _fileCompressor;
    std::atomic<bool> _isRunning = false;
    std::function<bool(engine::FileStep)> _fault;
};

}  // namespace core
