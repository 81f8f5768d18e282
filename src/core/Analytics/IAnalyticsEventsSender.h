#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <variant>

namespace core {

using AnalyticsValue = std::variant<std::string, std::int64_t, double, bool>;
using AnalyticsParameters = std::map<std::string, AnalyticsValue, std::less<>>;

/// Records a custom analytics event by name.
class IAnalyticsEventsSender {
public:
    virtual ~IAnalyticsEventsSender() = default;
    virtual void RecordEvent(std::string_view name, const AnalyticsParameters& parameters = {}) = 0;
};

}  // namespace core
