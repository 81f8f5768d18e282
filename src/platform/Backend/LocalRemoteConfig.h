#pragma once

// Remote configuration read from the local backend file.

#include "platform/Backend/IRemoteConfig.h"
#include "platform/Backend/ServiceScript.h"

#include <filesystem>
#include <map>
#include <memory>

namespace engine {
class Time;
}

namespace platform {

class BackendStore;

/// Remote parameters from the local backend file. The fetched and the active values, and the time
/// of the fetch, are kept in `backend/remote-config.json` of the data folder.
class LocalRemoteConfig final : public IRemoteConfig {
public:
    static constexpr const char* FetchStep = "remoteConfig.fetch";
    static constexpr const char* ActivateStep = "remoteConfig.activate";

    LocalRemoteConfig(std::shared_ptr<BackendStore> store, std::filesystem::path dataFolder,
                      engine::Time& time, ServiceScript* script = nullptr);

    engine::Task<RemoteFetchStatus> Fetch(std::chrono::seconds cacheExpiration) override;
    engine::Task<bool> Activate() override;
    std::optional<std::string> GetValue(std::string_view name) const override;
    RemoteFetchStatus LastFetchStatus() const override { return _status; }
    std::optional<std::int64_t> LastFetchTimeMs() const override { return _fetchTimeMs; }

private:
    using Values = std::map<std::string, std::string, std::less<>>;
    void Keep() const;

    std::shared_ptr<BackendStore> _store;
    std::filesystem::path _cacheFile;
    engine::Time& _time;
    ServiceScript* _script;
    RemoteFetchStatus _status = RemoteFetchStatus::NoFetchYet;
    std::optional<std::int64_t> _fetchTimeMs;
    std::optional<Values> _fetched;
    Values _active;
};

}  // namespace platform
