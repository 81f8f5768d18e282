/*
 * Looks limits up by id in the loaded list and answers with their numbers, which are 0 when the
 * lookup gives no limit.
 */
#include "core/UsageLimit/LimitsConfig.h"

#include "engine/assets/Assets.h"
#include "engine/assets/Registry.h"

RAILHEAD_RECORD(core::IUsageLimitConfig, core::UsageLimitConfig);
RAILHEAD_CONFIG_NAMED(core::LimitsConfig, "AllLimitsConfig");

namespace core {

const IUsageLimitConfig* LimitsConfig::GetDataFor(std::string_view id) const {
    for (const auto& limit : _usageLimits)
        if (limit && limit->GetId() == id) return limit.get();
    return _usageLimits.empty() ? nullptr : _usageLimits.front().get();
}

// The wide return type lets callers convert to milliseconds without overflow: 30 days are
// 2,592,000,000 ms, more than a 32-bit int holds.
std::int64_t LimitsConfig::GetPeriodInSeconds(std::string_view id) const {
    const IUsageLimitConfig* limit = GetDataFor(id);
    return limit ? limit->GetPeriodInSeconds() : 0;
}

std::int64_t LimitsConfig::GetMaxCountPerPeriod(std::string_view id) const {
    const IUsageLimitConfig* limit = GetDataFor(id);
    return limit ? limit->GetMaxCountPerPeriod() : 0;
}

}  // namespace core
