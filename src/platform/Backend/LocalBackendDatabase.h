#pragma once

// The JSON tree kept in the local backend file, with each user's access checked.

#include "platform/Backend/IBackendDatabase.h"
#include "platform/Backend/PushKeys.h"
#include "platform/Backend/ServiceScript.h"

#include <memory>

namespace engine {
class Time;
}

namespace platform {

class BackendStore;
class IBackendAuth;

/// The JSON tree in the local backend file, one row per leaf. Which user may reach which path is
/// decided by `auth`'s signed-in user at the moment of the call.
class LocalBackendDatabase final : public IBackendDatabase {
public:
    static constexpr const char* GetStep = "database.get";
    static constexpr const char* GetOrderedStep = "database.getOrderedByKey";
    static constexpr const char* SetStep = "database.set";
    static constexpr const char* UpdateStep = "database.updateChildren";
    static constexpr const char* RemoveStep = "database.remove";

    LocalBackendDatabase(std::shared_ptr<BackendStore> store, const IBackendAuth& auth, engine::Time& time,
                         ServiceScript* script = nullptr);

    engine::Task<std::optional<std::string>> Get(std::string path) override;
    engine::Task<std::vector<DatabaseChild>> GetOrderedByKey(std::string path) override;
    engine::Task<> Set(std::string path, std::string json) override;
    engine::Task<> UpdateChildren(std::string path, std::vector<DatabaseChild> children) override;
    engine::Task<> Remove(std::string path) override;
    std::string NewPushKey() override;

private:
    /// The path in its plain form, once the signed-in user may reach it; throws `BackendError`.
    std::string Reachable(std::string_view path) const;
    engine::Task<> Write(const char* step, std::string path, std::vector<DatabaseChild> children);

    std::shared_ptr<BackendStore> _store;
    const IBackendAuth& _auth;
    engine::Time& _time;
    ServiceScript* _script;
    PushKeys _pushKeys;
};

}  // namespace platform
