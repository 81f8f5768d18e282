/*
 * Serves remote parameters in two stages: `Fetch` copies the backend's table into the fetched
 * values, and `Activate` makes those the active ones that `GetValue` reads. Both stages and the
 * fetch time are saved to a cache file, which the constructor loads, so values outlast a restart.
 */
#include "platform/Backend/LocalRemoteConfig.h"

#include "platform/Backend/BackendError.h"
#include "platform/Backend/BackendStore.h"
#include "platform/Backend/Scripted.h"
#include "platform/Backend/Sql.h"

#include "engine/base/AtomicFile.h"
#include "engine/base/Log.h"
#include "engine/tasks/Time.h"

#include <nlohmann/json.hpp>

namespace platform {
namespace {

using Json = nlohmann::json;

using Values = std::map<std::string, std::string, std::less<>>;

// Returns nothing for a value that is not an object, which differs from an empty set of values.
// Members that are not strings are skipped.
std::optional<Values> ReadValues(const Json& json) {
    if (!json.is_object()) return std::nullopt;
    Values values;
    for (const auto& [name, value] : json.items())
        if (value.is_string()) values.emplace(name, value.get<std::string>());
    return values;
}

}  // namespace

LocalRemoteConfig::LocalRemoteConfig(std::shared_ptr<BackendStore> store, std::filesystem::path dataFolder,
                                     engine::Time& time, ServiceScript* script)
    : _store(std::move(store)),
      _cacheFile(dataFolder / "backend" / "remote-config.json"),
      _time(time),
      _script(script) {
    // A missing or unreadable cache is no error: the object starts with no values. `_status` stays
    // `NoFetchYet` even when a cache loads.
    auto text = engine::ReadWholeFile(_cacheFile, 16u * 1024u * 1024u);
    if (!text) return;
    const auto json = Json::parse(*text, nullptr, false);
    if (!json.is_object()) {
        engine::log::Warning("[RemoteConfig] {} does not parse; starting without cached values",
                             _cacheFile.string());
        return;
    }
    if (auto time = json.find("fetchTimeMs"); time != json.end() && time->is_number_integer())
        _fetchTimeMs = time->get<std::int64_t>();
    if (auto fetched = json.find("fetched"); fetched != json.end()) _fetched = ReadValues(*fetched);
    if (auto active = json.find("active"); active != json.end())
        _active = ReadValues(*active).value_or(Values{});
    // A fetch time means nothing without the values it dates, so `LastFetchTimeMs` must not report
    // one.
    if (!_fetched) _fetchTimeMs.reset();
}

// Answers from the cache while its age is below the expiration. With 3600 s, values fetched at
// 1,000,000 ms serve until 4,599,999 and are fetched anew at 4,600,000. An expiration of zero
// always fetches.
engine::Task<RemoteFetchStatus> LocalRemoteConfig::Fetch(std::chrono::seconds cacheExpiration) {
    const std::int64_t nowMs = _time.Clock().WallClockMs();
    const auto expirationMs = std::chrono::duration_cast<std::chrono::milliseconds>(cacheExpiration).count();
    // A cache from the future (a clock moved back) is not trusted.
    if (_fetched && _fetchTimeMs && nowMs >= *_fetchTimeMs && nowMs - *_fetchTimeMs < expirationMs) {
        _status = RemoteFetchStatus::Success;
        co_return _status;
    }
    const auto outcome = detail::Decide(_script, FetchStep);
    // A scripted cancellation also arrives as a `BackendError`, so it ends as `Failure` and is not
    // thrown. Other exceptions pass through to the caller.
    try {
        co_await detail::BeforeWork(_time, outcome, FetchStep);
        auto work = [store = _store, outcome] {
            SqlTransaction read(*store, SqlTransaction::Kind::Read);
            Values values;
            auto query = read.Prepare("SELECT name, value FROM remote_parameters");
            while (query.Step()) values.emplace(query.Text(0), query.Text(1));
            if (outcome == ServiceScript::Outcome::Fail) detail::InjectedFailure(FetchStep);
            return values;
        };
        auto values = co_await _time.RunOnWorker(work);
        // Assigned only once the work has succeeded, so a failed fetch keeps the earlier values
        // and their time. The time stored is that of the call's start.
        _fetched = std::move(values);
        _fetchTimeMs = nowMs;
        _status = RemoteFetchStatus::Success;
        Keep();
    } catch (const BackendError& error) {
        engine::log::Warning("[RemoteConfig] fetch failed: {}", error.what());
        _status = RemoteFetchStatus::Failure;
    }
    co_return _status;
}

// Unlike `Fetch`, lets scripted failures and cancellations reach the caller. Returns true only
// when the active values changed.
engine::Task<bool> LocalRemoteConfig::Activate() {
    const auto outcome = detail::Decide(_script, ActivateStep);
    co_await detail::BeforeWork(_time, outcome, ActivateStep);
    if (outcome == ServiceScript::Outcome::Fail) detail::InjectedFailure(ActivateStep);
    if (!_fetched || *_fetched == _active) co_return false;
    _active = *_fetched;
    Keep();
    co_return true;
}

std::optional<std::string> LocalRemoteConfig::GetValue(std::string_view name) const {
    if (auto found = _active.find(name); found != _active.end()) return found->second;
    return std::nullopt;
}

// Writes the whole state each time. A failure is only logged, and the values in memory stay in
// use; a folder that cannot be created shows up as a failed write.
void LocalRemoteConfig::Keep() const {
    Json json = {{"active", _active}};
    if (_fetched) json["fetched"] = *_fetched;
    if (_fetchTimeMs) json["fetchTimeMs"] = *_fetchTimeMs;
    std::error_code ignored;
    std::filesystem::create_directories(_cacheFile.parent_path(), ignored);
    std::string error;
    if (!engine::WriteFileAtomically(_cacheFile, json.dump(), &error))
        engine::log::Warning("[RemoteConfig] the fetched values could not be kept: {}", error);
}

}  // namespace platform
