/*
 * Carries out the full reset: preferences first, then the save files, the backend user and finally
 * the backend's cache folder. File errors are logged and do not stop the later steps. The cache
 * folder is deleted recursively, so its path is built only from a known profile folder and an
 * identifier checked to be a single plain name.
 */
#include "game/Cheats/ClearLocalData.h"

#include "core/SaveGame/SaveGameIO.h"
#include "engine/base/Log.h"
#include "engine/host/Preferences.h"
#include "engine/host/Settings.h"
#include "game/Online/CloudSaveUpdater.h"
#include "platform/Backend/IBackendAuth.h"
#include "platform/Backend/IBackendDatabase.h"

#include <cstdlib>
#include <system_error>

namespace game {

namespace {
// Plain functions, not inside the coroutine: temporaries there trip a code-generation fault of GCC 12.
std::string UserRecordPath(const std::string& uid) { return platform::ChildPath({"users", uid}); }
}  // namespace

std::filesystem::path UserProfileFolder() {
    const char* home = std::getenv("HOME");
    // HOME unset and HOME empty both give an empty path, which makes the cache step skip its
    // deletion.
    return home && *home ? std::filesystem::path(home) : std::filesystem::path();
}

ClearLocalData::ClearLocalData(LocalDataPaths paths, engine::Preferences& preferences,
                               platform::IBackendAuth* auth, platform::IBackendDatabase* database)
    : _paths(std::move(paths)), _preferences(preferences), _auth(auth), _database(database) {}

DeviceLocalData::DeviceLocalData(const core::SaveGameEnvironment& environment,
                                 const engine::Settings& settings, engine::Preferences& preferences,
                                 platform::IBackendAuth* auth, platform::IBackendDatabase* database)
    : ClearLocalData({environment.folder, UserProfileFolder(), std::string(settings.Identifier())},
                     preferences, auth, database) {}

bool ClearLocalData::IsPlainName(std::string_view name) {
    if (name.empty() || name == "." || name == "..") return false;
    for (const char c : name) {
        // Plain char may be signed; without the cast, UTF-8 bytes from 0x80 up would be negative
        // and be refused as control characters. "my.game" passes, "a/b" and "c:" do not.
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7f || c == '/' || c == '\\' || c == ':') return false;
    }
    return true;
}

std::filesystem::path ClearLocalData::BackendCacheFolder() const {
    // Joining an empty identifier would name the whole Application Support folder, and ".." would
    // name Library, so both must stop here.
    if (_paths.profileFolder.empty() || !IsPlainName(_paths.identifier)) return {};
    return _paths.profileFolder / "Library" / "Application Support" / _paths.identifier;
}

engine::Task<> ClearLocalData::DeleteAll() {
    _preferences.DeleteAll();
    DeleteSaveFiles();
    if (_auth) {
        _auth->SignOut();
        // Asked after signing out: a user still present means the sign-out did not take, and only
        // then is the cloud record removed.
        if (const auto user = _auth->CurrentUser()) {
            engine::log::Info("The user {} is cleared!", user->Id);
            // The id becomes one segment of the record's path under "users", so it must be a plain
            // key.
            if (_database && CloudSaveUpdater::IsPlainKey(user->Id)) {
                std::string path = UserRecordPath(user->Id);
                // The task may suspend here and uses members afterwards, so this object must
                // outlive it.
                co_await _database->Remove(std::move(path));
            }
        }
    }
    DeleteBackendCache();
}

void ClearLocalData::DeleteSaveFiles() const {
    for (const std::string_view name :
         {core::SaveGameConstants::SaveFileName, core::SaveGameConstants::CompressedSaveFileName}) {
        std::error_code error;
        // A file that does not exist is not an error for this overload, so a device without a save
        // logs nothing.
        std::filesystem::remove(_paths.dataFolder / name, error);
        if (error) engine::log::Error("Could not delete {}: {}", name, error.message());
    }
}

void ClearLocalData::DeleteBackendCache() const {
    const std::filesystem::path folder = BackendCacheFolder();
    if (folder.empty()) {
        engine::log::Warning("The backend's cache folder is not cleared: \"{}\" is not a plain folder name",
                             _paths.identifier);
        return;
    }
    std::error_code error;
    // The status is that of the path itself, without following links: a symbolic link in the
    // folder's place does not count as a directory and is left alone.
    if (!std::filesystem::is_directory(std::filesystem::symlink_status(folder, error))) {
        engine::log::Info("Firebase folder not found at: {}", folder.string());
        return;
    }
    std::filesystem::remove_all(folder, error);
    if (error)
        engine::log::Error("Could not remove the backend's cache folder {}: {}", folder.string(),
                           error.message());
    else
        engine::log::Info("Successfully removed Firebase folder: {}", folder.string());
}

}  // namespace game
