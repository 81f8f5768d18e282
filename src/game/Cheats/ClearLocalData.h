#pragma once

// What the debug menu's reset deletes on the device.

#include "engine/tasks/Task.h"

#include <filesystem>
#include <string>
#include <string_view>

namespace engine {
class Preferences;
class Settings;
}  // namespace engine
namespace core {
struct SaveGameEnvironment;
}
namespace platform {
class IBackendAuth;
class IBackendDatabase;
}  // namespace platform

namespace game {

/// Where a device keeps what the full reset removes: the data folder with the save, and the
/// user's profile folder, in which the backend's desktop library keeps a cache folder named after
/// the application's identifier.
struct LocalDataPaths {
    std::filesystem::path dataFolder;
    std::filesystem::path profileFolder;  // empty: the reset leaves the profile alone
    std::string identifier;
};

/// The profile folder of the user running the game (HOME), or empty when it is not set.
std::filesystem::path UserProfileFolder();

/// Forgets everything this device knows of the player: every preference entry, both save files,
/// the signed-in backend user (and that user's cloud record when signing out did not take), and
/// the backend's cache folder. The caller stops the save's writing first, or a later write brings
/// the save back.
class ClearLocalData {
public:
    /// `auth` and `database` may be null: a game without the backend has nothing there to clear.
    ClearLocalData(LocalDataPaths paths, engine::Preferences& preferences, platform::IBackendAuth* auth,
                   platform::IBackendDatabase* database);

    engine::Task<> DeleteAll();

    /// The backend's cache folder, or empty when the identifier is not a plain name (empty, a
    /// path, "." or ".."), so a bad setting can never point the deletion anywhere else.
    std::filesystem::path BackendCacheFolder() const;
    static bool IsPlainName(std::string_view name);

private:
    void DeleteSaveFiles() const;
    void DeleteBackendCache() const;

    LocalDataPaths _paths;
    engine::Preferences& _preferences;
    platform::IBackendAuth* _auth;
    platform::IBackendDatabase* _database;
};

/// The reset of this device: the save's data folder, the user's profile and the build's identifier.
class DeviceLocalData final : public ClearLocalData {
public:
    DeviceLocalData(const core::SaveGameEnvironment& environment, const engine::Settings& settings,
                    engine::Preferences& preferences, platform::IBackendAuth* auth,
                    platform::IBackendDatabase* database);
};

}  // namespace game
