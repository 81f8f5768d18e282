#pragma once

// One device's local backend: accounts, database and remote configuration together.

#include "platform/Backend/LocalBackendAuth.h"
#include "platform/Backend/LocalBackendDatabase.h"
#include "platform/Backend/LocalRemoteConfig.h"
#include "platform/SignIn/LocalAppleSignIn.h"
#include "platform/SignIn/LocalGameServicesSignIn.h"

#include <filesystem>
#include <memory>
#include <string>

namespace platform {

class BackendStore;

/// One device's view of the local online world: the backend file's accounts, database and remote
/// parameters, and the platform sign-ins of the device's account, over one connection. Without a
/// backend file the device keeps a backend of its own in its data folder.
class LocalBackendSuite {
public:
    static constexpr const char* OwnBackendFile = "backend/backend.sqlite";

    LocalBackendSuite(const std::filesystem::path& backendFile, const std::filesystem::path& dataFolder,
                      const std::string& account, engine::Time& time);
    ~LocalBackendSuite();

    LocalBackendAuth& Auth() { return _auth; }
    LocalBackendDatabase& Database() { return _database; }
    LocalRemoteConfig& RemoteConfig() { return _remoteConfig; }
    LocalGameServicesSignIn& GameServices() { return _gameServices; }
    LocalAppleSignIn& Apple() { return _apple; }

private:
    std::shared_ptr<BackendStore> _store;
    LocalBackendAuth _auth;
    LocalBackendDatabase _database;
    LocalRemoteConfig _remoteConfig;
    LocalGameServicesSignIn _gameServices;
    LocalAppleSignIn _apple;
};

}  // namespace platform
