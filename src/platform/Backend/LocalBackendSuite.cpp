/*
 * Builds one device's local services over a single shared `BackendStore`, choosing the store's
 * file first.
 */
#include "platform/Backend/LocalBackendSuite.h"

#include "platform/Backend/BackendStore.h"

namespace platform {

namespace {
// An empty `backendFile` selects the device's own file, whose folder is created here; the folder
// of a given file is not.
std::shared_ptr<BackendStore> OpenStore(const std::filesystem::path& backendFile,
                                        const std::filesystem::path& dataFolder) {
    std::filesystem::path file = backendFile;
    if (file.empty()) {
        file = dataFolder / LocalBackendSuite::OwnBackendFile;
        std::filesystem::create_directories(file.parent_path());
    }
    return std::make_shared<BackendStore>(file);
}
}  // namespace

// Members are built in the order the class declares them: `_store` must come first, and `_auth`
// before `_database`, which keeps a reference to it.
LocalBackendSuite::LocalBackendSuite(const std::filesystem::path& backendFile,
                                     const std::filesystem::path& dataFolder, const std::string& account,
                                     engine::Time& time)
    : _store(OpenStore(backendFile, dataFolder)),
      _auth(_store, dataFolder, time),
      _database(_store, _auth, time),
      _remoteConfig(_store, dataFolder, time),
      _gameServices(account, _store, dataFolder, time),
      _apple(account, _store, time) {}

LocalBackendSuite::~LocalBackendSuite() = default;

}  // namespace platform
