#pragma once

// The analytics as tests see them: every event a feature sends, in order, with its parameters.

#include "core/Analytics/IAnalyticsEventsSender.h"

#include <string>
#include <utility>
#include <vector>

namespace core::testing {

class RecordingAnalyticsSender final : public core::IAnalyticsEventsSender {
public:
    void RecordEvent(std::string_view name) override { RecordEvent(name, {}); }
    void RecordEvent(std::string_view name, const core::AnalyticsParameters& parameters) override {
        events.emplace_back(name, parameters);
    }

    /// The events' names alone.
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const auto& event : events) names.push_back(event.first);
        return names;
    }

    std::vector<std::pair<std::string, core::AnalyticsParameters>> events;
};

}  // namespace core::testing
