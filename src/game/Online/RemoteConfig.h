#pragma once

// Remote configuration: typed values, their fetch and its announcement.

#include "core/SaveGame/SaveSerializer.h"
#include "engine/base/Lifetime.h"
#include "engine/base/Log.h"
#include "engine/di/Lifecycle.h"
#include "engine/rx/Subject.h"
#include "engine/tasks/Task.h"
#include "platform/Backend/IRemoteConfig.h"

#include <boost/describe/class.hpp>

#include <optional>
#include <string>
#include <string_view>

namespace engine {
class Time;
}

namespace game {

class IFirebaseEvents;

/// Announces that fetched remote parameters have been activated.
class IRemoteConfigEvents {
public:
    virtual ~IRemoteConfigEvents() = default;
    virtual engine::Subject<>& OnConfigsFetched() = 0;
};

class RemoteConfigEvents final : public IRemoteConfigEvents {
public:
    engine::Subject<>& OnConfigsFetched() override { return _fetched; }

private:
    engine::Subject<> _fetched;

    BOOST_DESCRIBE_CLASS(RemoteConfigEvents, (IRemoteConfigEvents), (), (), ())
};

/// Parses one remote parameter's JSON text into a described record, members by name.
namespace remote_config_detail {
template <typename T>
T ParseJson(std::string_view text);
}

/// A typed remote value: `Value` holds its default until `Initialize` reads the parameter.
template <typename T>
class FirebaseConfig {
public:
    FirebaseConfig() = default;
    explicit FirebaseConfig(T initial) : Value(std::move(initial)) {}

    /// Fills `Value` from the named parameter; a parameter without a value gives the type's empty
    /// value, and one that does not parse leaves `Value` as it was.
    void Initialize(const std::string& parameterName, const platform::IRemoteConfig& remoteConfig) {
        const std::optional<std::string> text = remoteConfig.GetValue(parameterName);
        try {
            std::optional<T> parsed =
                text ? std::optional<T>(remote_config_detail::ParseJson<T>(*text)) : std::nullopt;
            engine::log::Info("Firebase config received: {}:\n{}", parameterName, text.value_or(""));
            Value = std::move(parsed);
        } catch (const std::exception&) {
            engine::log::Error("Firebase config with parameter name: {} has received incorrect json: {}",
                               parameterName, text.value_or(""));
        }
    }

    /// Empty when the parameter had no value.
    std::optional<T> Value;
};

/// A feature switchboard that the operator may fill; it has no switches yet.
struct FeatureToggleConfig {};
BOOST_DESCRIBE_STRUCT(FeatureToggleConfig, (), ())

class IRemoteConfigRepository {
public:
    virtual ~IRemoteConfigRepository() = default;
};

class RemoteConfigInMemoryRepository final : public IRemoteConfigRepository {
public:
    FirebaseConfig<FeatureToggleConfig> FeatureToggles{FeatureToggleConfig{}};
    engine::Subject<> OnConfigsFetched;

    BOOST_DESCRIBE_CLASS(RemoteConfigInMemoryRepository, (IRemoteConfigRepository), (), (), ())
};

/// Fetches the remote parameters each time the backend suite starts, activates them and announces
/// them; a failed fetch is retried after 6, 12, 24, 48 and then every 60 seconds of real time.
class RemoteConfigFetcherService final : public engine::IInitializable, public engine::IDisposable {
public:
    static constexpr double StartReconnectPeriodInSeconds = 3.0;
    static constexpr double MaxReconnectPeriodInSeconds = 60.0;
    static constexpr int ExpirationDurationInHours = 12;

    RemoteConfigFetcherService(IRemoteConfigEvents& events, IFirebaseEvents& firebaseEvents,
                               platform::IRemoteConfig& remoteConfig, engine::Time& time);

    void Initialize() override;
    /// Ends the subscription, a fetch in flight and a pending wait: nothing runs after it.
    void Dispose() override { _lifetime.End(); }

    /// The wait before the next fetch, counting this failure.
    double NextReconnectDelay() const;
    int ConnectionAttempts() const { return _connectionAttempts; }

private:
    engine::Task<> RequestConfigUpdate();

    IRemoteConfigEvents& _events;
    IFirebaseEvents& _firebaseEvents;
    platform::IRemoteConfig& _remoteConfig;
    engine::Time& _time;
    int _connectionAttempts = 0;
    engine::Lifetime _lifetime;

    BOOST_DESCRIBE_CLASS(RemoteConfigFetcherService, (engine::IInitializable, engine::IDisposable), (), (),
                         ())
};

}  // namespace game
