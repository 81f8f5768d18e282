#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace core {

using AnalyticsValue = std::variant<std::string, std::int64_t, double, bool>;
using AnalyticsParameters = std::vector<std::pair<std::string, AnalyticsValue>>;

/// Records a custom analytics event by name.
class IAnalyticsEventsSender {
public:
    virtual ~IAnalyticsEventsSender() = default;
    virtual void RecordEvent(std::string_view name, const AnalyticsParameters& parameters = {}) = 0;
};

}  // namespace core
