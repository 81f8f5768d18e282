/*
 * Writes analytics events as JSON lines through a recorder. An event passes only after
 * `Initialize` has run and while collection is enabled; one that comes earlier is dropped, not
 * queued for later.
 */
#include "platform/HostedAnalytics.h"

#include "platform/ServiceRecorder.h"

#include <nlohmann/json.hpp>

namespace platform {

LocalAnalytics::LocalAnalytics(std::filesystem::path dataFolder)
    : _recorder(std::make_unique<ServiceRecorder>(std::move(dataFolder), "analytics")) {}

LocalAnalytics::~LocalAnalytics() = default;

engine::Task<> LocalAnalytics::Initialize() {
    _initialized = true;
    co_return;
}

void LocalAnalytics::LogEvent(std::string_view name, const AnalyticsParameters& parameters) {
    if (!_initialized || !_collecting) return;
    // nlohmann's ordered object keeps the parameters in the order they came.
    nlohmann::ordered_json fields = nlohmann::ordered_json::object();
    // The type held by the variant decides the JSON type, so numbers and booleans are not written
    // as text. A name given twice keeps its first place and its last value.
    for (const auto& parameter : parameters)
        std::visit([&fields, &key = parameter.first](const auto& held) { fields[key] = held; },
                   parameter.second);
    nlohmann::ordered_json line;
    line["event"] = std::string(name);
    line["parameters"] = std::move(fields);
    if (!_userId.empty()) line["userId"] = _userId;
    _recorder->Record(line.dump());
}

}  // namespace platform
