#pragma once

// The limits file and the limits it lists.

#include "core/UsageLimit/IUsageLimitService.h"

#include <boost/describe/class.hpp>

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

namespace core {

/// A limit written directly in the limits file.
struct UsageLimitConfig final : IUsageLimitConfig {
    std::string Id;
    int MaxCountPerPeriod = 1;
    int PeriodInSeconds = 3600;

    std::string GetId() const override { return Id; }
    int GetMaxCountPerPeriod() const override { return MaxCountPerPeriod; }
    int GetPeriodInSeconds() const override { return PeriodInSeconds; }
};
BOOST_DESCRIBE_STRUCT(UsageLimitConfig, (), (Id, MaxCountPerPeriod, PeriodInSeconds))

/// Every limit of the game, from the file "AllLimitsConfig": a list of limit records, each with a
/// `type:` of a registered limit kind (`UsageLimitConfig`, or a feature's own).
class LimitsConfig {
public:
    /// The first limit of `id`; when none carries it, the first limit of the list; null for an empty list.
    const IUsageLimitConfig* GetDataFor(std::string_view id) const;
    /// Of the limit `GetDataFor` gives; 0 when there is none.
    std::int64_t GetPeriodInSeconds(std::string_view id) const;
    std::int64_t GetMaxCountPerPeriod(std::string_view id) const;

    std::vector<std::shared_ptr<IUsageLimitConfig>> _usageLimits;

    BOOST_DESCRIBE_CLASS(LimitsConfig, (), (_usageLimits), (), ())
};

}  // namespace core
