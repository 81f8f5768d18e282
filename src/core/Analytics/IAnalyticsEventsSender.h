#pragma once

// How features send analytics events.

#include "platform/HostedAnalytics.h"

#include <boost/describe/class.hpp>

#include <string_view>

namespace core {

using AnalyticsParameters = platform::AnalyticsParameters;

/// How every feature reports what the player did. An event sent while analytics is not running
/// (before consent, or without it) is dropped, silently.
class IAnalyticsEventsSender {
public:
    virtual ~IAnalyticsEventsSender() = default;
    virtual void RecordEvent(std::string_view name) = 0;
    virtual void RecordEvent(std::string_view name, const AnalyticsParameters& parameters) = 0;
};

/// Sends straight to the hosted analytics.
class AnalyticsEventsSender final : public IAnalyticsEventsSender {
public:
    explicit AnalyticsEventsSender(platform::IHostedAnalytics& analytics) : _analytics(analytics) {}

    void RecordEvent(std::string_view name) override { RecordEvent(name, {}); }
    void RecordEvent(std::string_view name, const AnalyticsParameters& parameters) override {
        if (!_analytics.IsInitialized()) return;
        _analytics.LogEvent(name, parameters);
    }

private:
    platform::IHostedAnalytics& _analytics;

    BOOST_DESCRIBE_CLASS(AnalyticsEventsSender, (IAnalyticsEventsSender), (), (), ())
};

}  // namespace core
