/*
 * Fetches the remote parameters once the backend has started, and retries with growing waits until
 * a fetch succeeds. The subscription and the fetch task share `_lifetime`. A success activates the
 * values, publishes `OnConfigsFetched` and ends the loop.
 */
#include "game/Online/RemoteConfig.h"
#include "game/Online/RemoteConfigJson.h"

#include "engine/tasks/Time.h"
#include "game/Online/FirebaseService.h"

#include <algorithm>
#include <cmath>
#include <exception>

namespace game {

// Explicit instantiation: the parser for `FeatureToggleConfig` is compiled here, so other sources
// can link to it without including the template's body.
template FeatureToggleConfig remote_config_detail::ParseJson<FeatureToggleConfig>(std::string_view);

namespace {
const char* ToString(platform::RemoteFetchStatus status) {
    switch (status) {
        case platform::RemoteFetchStatus::NoFetchYet:
            return "NoFetchYet";
        case platform::RemoteFetchStatus::Success:
            return "Success";
        case platform::RemoteFetchStatus::Failure:
            return "Failure";
    }
    return "Unknown";
}
}  // namespace

RemoteConfigFetcherService::RemoteConfigFetcherService(IRemoteConfigEvents& events,
                                                       IFirebaseEvents& firebaseEvents,
                                                       platform::IRemoteConfig& remoteConfig,
                                                       engine::Time& time)
    : _events(events), _firebaseEvents(firebaseEvents), _remoteConfig(remoteConfig), _time(time) {}

void RemoteConfigFetcherService::Initialize() {
    // The subject replays, so an announcement made before this subscription still starts a fetch.
    _firebaseEvents.OnFirebaseInitialized().Subscribe(_lifetime, [this](engine::Unit) {
        RequestConfigUpdate().Start(_lifetime, "RemoteConfigFetcherService");
    });
}

// Doubles with each failed attempt up to the maximum: at 0 attempts the wait is twice the start
// period, at 1 four times, at 2 eight times.
double RemoteConfigFetcherService::NextReconnectDelay() const {
    return std::min(StartReconnectPeriodInSeconds * std::pow(2.0, _connectionAttempts + 1),
                    MaxReconnectPeriodInSeconds);
}

engine::Task<> RemoteConfigFetcherService::RequestConfigUpdate() {
    while (true) {
        (void)co_await _remoteConfig.Fetch(std::chrono::hours(ExpirationDurationInHours));
        // The outcome is read from the stored status; the value returned by `Fetch` is dropped.
        const platform::RemoteFetchStatus status = _remoteConfig.LastFetchStatus();
        if (status == platform::RemoteFetchStatus::Success) {
            try {
                (void)co_await _remoteConfig.Activate();
            } catch (const std::exception& error) {
                // The values that were active stay active; the fetch itself succeeded.
                engine::log::Warning("Remote data could not be activated: {}", error.what());
            }
            // Comes after activation, so listeners that read the parameters now find the new
            // values if activation worked.
            _events.OnConfigsFetched().Publish();
            engine::log::Info("Remote data loaded and ready for use. Last fetch time {}.",
                              _remoteConfig.LastFetchTimeMs().value_or(0));
            co_return;
        }
        engine::log::Error("{} was unsuccessful\n{}: {}", "SaveConfigs", "LastFetchStatus", ToString(status));
        // Computed before the counter goes up; the other order would skip the shortest wait.
        const double wait = NextReconnectDelay();
        ++_connectionAttempts;
        co_await _time.UnscaledDelay(wait);
    }
}

}  // namespace game
