/*
 * Reads, writes and sets aside the encoded save file, and brings a save over from the legacy
 * format. Reading, writing and keeping a copy each take one process-wide lock and raise the
 * instance's running flag while they work. A file that cannot be decoded comes back as a result
 * value, whereas a failed write is thrown as SaveWriteError. Migration takes no lock itself: it
 * chains a legacy read and an ordinary write, which each lock, and does nothing once a current
 * file exists, so it has to run before the first write.
 */
#include "core/SaveGame/SaveGameIO.h"

#include "engine/base/Hash.h"
#include "engine/base/Log.h"

#include <mutex>
#include <system_error>

namespace core {
namespace {

// Created on first use and shared by all instances. The mutex is not recursive, so a method that
// holds it must not call another one that locks it.
std::mutex& FileLock() {
    static std::mutex lock;
    return lock;
}

/// Marks a file operation of the instance as under way for as long as it lasts.
class Running {
public:
    explicit Running(std::atomic<bool>& flag) : _flag(flag) { _flag = true; }
    ~Running() { _flag = false; }
    Running(const Running&) = delete;
    Running& operator=(const Running&) = delete;

private:
    std::atomic<bool>& _flag;
};

constexpr int MaxUnreadableCopies = 100;

}  // namespace

SaveGameIO::SaveGameIO(SaveGameEnvironment environment)
    : _environment(std::move(environment)),
      _file(_environment.folder / SaveGameConstants::CompressedSaveFileName),
      _fileCompressor(_environment.names) {}

SaveGameIO::ReadResult SaveGameIO::ReadJsonFromDisk() {
    std::lock_guard lock(FileLock());
    // Declared after the lock, so the flag falls before the lock is released, on early returns and
    // exceptions too.
    Running running(_isRunning);
    RemoveStaleTemporaries();
    std::error_code error;
    if (!std::filesystem::exists(_file, error)) return {};
    const auto bytes = engine::ReadWholeFile(_file, SaveFileCodec::MaxDecompressedBytes);
    if (!bytes) return {ReadResult::Kind::Unreadable, {}, "the file cannot be read or is too large"};
    try {
        std::string json = SaveFileCodec::Decode(_fileCompressor, *bytes);
        // The hash covers the text exactly as decoded from the file, before a caller migrates it.
        if (_environment.storePreference) _environment.storePreference(ReadHashKey, ComputeSha256Hash(json));
        return {ReadResult::Kind::Read, std::move(json), {}};
    } catch (const SaveFileError& failure) {
        return {ReadResult::Kind::Unreadable, {}, failure.what()};
    }
}

void SaveGameIO::WriteJson(std::string_view json) {
    std::string bytes;
    try {
        // Encoding runs before the lock is taken, so it holds up no other file operation, and a
        // failure here leaves the disk untouched.
        bytes = SaveFileCodec::Encode(_fileCompressor, json);
    } catch (const SaveFileError& failure) {
        throw SaveWriteError(failure.what());
    }
    std::lock_guard lock(FileLock());
    Running running(_isRunning);
    std::string error;
    if (!engine::WriteFileAtomically(_file, bytes, &error, _fault)) throw SaveWriteError(error);
}

std::optional<std::string> SaveGameIO::KeepUnreadable() {
    std::lock_guard lock(FileLock());
    Running running(_isRunning);
    std::error_code error;
    // The size doubles as the existence test: a missing file sets the error, and there is nothing
    // to keep.
    const auto size = std::filesystem::file_size(_file, error);
    if (error) return std::nullopt;
    const auto bytes = engine::ReadWholeFile(_file, SaveFileCodec::MaxDecompressedBytes);
    // Copy 0 gets the bare prefix, copy 1 the suffix ".1", and so on up to ".99"; when other
    // content holds all of these names, nothing is kept.
    for (int copy = 0; copy < MaxUnreadableCopies; ++copy) {
        const std::string name = copy == 0 ? std::string(SaveGameConstants::UnreadablePrefix)
                                           : fmt::format("{}.{}", SaveGameConstants::UnreadablePrefix, copy);
        const auto path = _environment.folder / name;
        if (std::filesystem::exists(path, error)) {
            // Comparing sizes first passes over a copy of another length without reading it. A
            // file too large to hold has no bytes to compare, so it goes on to the next free name.
            if (bytes && std::filesystem::file_size(path, error) == size &&
                engine::ReadWholeFile(path, SaveFileCodec::MaxDecompressedBytes) == bytes)
                return name;  // this very file was kept before
            continue;
        }
        if (bytes) {
            if (!engine::WriteFileAtomically(path, *bytes)) return std::nullopt;
        } else if (!std::filesystem::copy_file(_file, path, error)) {  // too large to hold: copy it
            return std::nullopt;
        }
        return name;
    }
    return std::nullopt;
}

// The caller must hold the file lock, or the temporary of a write in progress could be deleted.
void SaveGameIO::RemoveStaleTemporaries() {
    // A write that was cut off (the process killed, the power gone) leaves its temporary file; the
    // save itself is whole either way. No write of this process runs while the lock is held.
    const std::string prefix = std::string(SaveGameConstants::CompressedSaveFileName) + ".tmp";
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(_environment.folder, error)) {
        if (entry.path().filename().string().starts_with(prefix)) {
            std::error_code ignored;
            std::filesystem::remove(entry.path(), ignored);
        }
    }
}

std::string SaveGameIO::ComputeSha256Hash(std::string_view rawData) { return engine::Sha256Hex(rawData); }

void SaveGameIO::TryMigrateFromLegacySave() {
    std::error_code error;
    if (std::filesystem::exists(_file, error)) return;
    const auto legacy = _environment.folder / SaveGameConstants::SaveFileName;
    if (!std::filesystem::exists(legacy, error)) return;
    const auto json = LegacyReadJsonFromDisk();
    if (!json) {
        engine::log::Warning("The legacy save cannot be read; it stays where it is");
        return;
    }
    // Must not run under the file lock, because the write takes it. If the write throws, the
    // deletion below is not reached and the legacy save survives.
    ForceSave(*json);
    std::filesystem::remove(legacy, error);
}

std::optional<std::string> SaveGameIO::LegacyReadJsonFromDisk() {
    std::lock_guard lock(FileLock());
    const auto bytes = engine::ReadWholeFile(_environment.folder / SaveGameConstants::SaveFileName,
                                             SaveFileCodec::MaxDecompressedBytes);
    if (!bytes) return std::nullopt;
    try {
        return SaveFileCodec::DecodeLegacy(*bytes);
    } catch (const SaveFileError&) {
        return std::nullopt;
    }
}

void SaveGameIO::SetFault(std::function<bool(engine::FileStep)> fault) {
    std::lock_guard lock(FileLock());
    _fault = std::move(fault);
}

}  // namespace core
