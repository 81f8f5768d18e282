#pragma once

// Remote configuration, as the game fetches and reads it.

#include "engine/tasks/Task.h"

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

enum class RemoteFetchStatus { NoFetchYet, Success, Failure };

/// Parameters that the backend's operator sets for every player, each a JSON text read by name.
/// Fetching brings them to the device; activating makes the fetched ones the ones read. Both
/// survive a restart. Calls complete on the main thread in a frame's task phase.
class IRemoteConfig {
public:
    virtual ~IRemoteConfig() = default;

    /// Fetches the parameters, unless the last successful fetch is younger than `cacheExpiration`,
    /// in which case its values serve. Never throws for a backend failure: it reports it.
    virtual engine::Task<RemoteFetchStatus> Fetch(std::chrono::seconds cacheExpiration) = 0;
    /// Makes the fetched values the active ones; true when that changed anything. A failure throws
    /// `BackendError` and leaves the active values as they were.
    virtual engine::Task<bool> Activate() = 0;

    /// The active value of a parameter; nothing when it has none.
    virtual std::optional<std::string> GetValue(std::string_view name) const = 0;
    virtual RemoteFetchStatus LastFetchStatus() const = 0;
    /// When the values last fetched were fetched from the backend, in Unix milliseconds.
    virtual std::optional<std::int64_t> LastFetchTimeMs() const = 0;
};

}  // namespace platform
