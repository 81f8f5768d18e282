#pragma once

// The hosted analytics service and its local recorder.

#include "engine/tasks/Task.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace platform {

class ServiceRecorder;

/// A value of an analytics event's parameter.
using AnalyticsValue = std::variant<std::string, std::int64_t, double, bool>;
/// An event's parameters, in the order they were given.
using AnalyticsParameters = std::vector<std::pair<std::string, AnalyticsValue>>;

/// The hosted analytics service as the game needs it: it starts once, collects only once told
/// to, and takes custom events with parameters.
class IHostedAnalytics {
public:
    virtual ~IHostedAnalytics() = default;
    /// Completes when the service is ready; fails when it cannot start.
    virtual engine::Task<> Initialize() = 0;
    virtual bool IsInitialized() const = 0;
    /// Whether events are kept; off until the player has consented.
    virtual void SetCollectionEnabled(bool enabled) = 0;
    virtual void LogEvent(std::string_view name, const AnalyticsParameters& parameters) = 0;
};

/// The local analytics: each event collected becomes a line `{"event": NAME, "parameters": {...}}`
/// of `services/analytics.jsonl` in the data folder. Events logged before it is initialised and
/// collecting are dropped.
class LocalAnalytics final : public IHostedAnalytics {
public:
    explicit LocalAnalytics(std::filesystem::path dataFolder);
    ~LocalAnalytics() override;

    engine::Task<> Initialize() override;
    bool IsInitialized() const override { return _initialized; }
    void SetCollectionEnabled(bool enabled) override { _collecting = enabled; }
    void LogEvent(std::string_view name, const AnalyticsParameters& parameters) override;

private:
    std::unique_ptr<ServiceRecorder> _recorder;
    bool _initialized = false;
    bool _collecting = false;
};

}  // namespace platform
