#pragma once

// The usage-limit service over the save and its period timers.

#include "core/Timers/ITimerService.h"
#include "core/UsageLimit/IUsageLimitService.h"
#include "core/UsageLimit/LimitsConfig.h"
#include "engine/base/Lifetime.h"
#include "engine/di/Lifecycle.h"

#include <boost/describe/class.hpp>

#include <map>

namespace core {

/// The limits of the game with their saved counts and their periods' persistent timers, which are
/// named after the limits. Lives in the entry context.
class UsageLimitService final : public IUsageLimitService,
                                public engine::IInitializable,
                                public engine::IDisposable {
public:
    UsageLimitService(LimitsConfig& config, IUsageLimitRepository& repository, IUsageLimitEvents& events,
                      ITimerService& timers);

    void Initialize() override;
    void Dispose() override;

    void Register(std::string_view id, const IUsageLimitConfig* config = nullptr) override;
    void IncreaseCountFor(std::string_view id) override;
    bool IsOnCooldown(std::string_view id) const override;
    float GetTimeLeft(std::string_view id) const override;
    int GetUsedAmount(std::string_view id) const override { return _repository.GetCurrentUsage(id); }
    int GetMaxAdsPerPeriod(std::string_view id) const override;
    ITimerObservable* GetTimer(std::string_view id) override { return _timers.GetTimer(id); }

private:
    const IUsageLimitConfig* Find(std::string_view id) const;
    void PeriodEnded(const std::string& id);

    LimitsConfig& _config;
    IUsageLimitRepository& _repository;
    IUsageLimitEvents& _events;
    ITimerService& _timers;
    std::map<std::string, const IUsageLimitConfig*, std::less<>> _usageLimitConfigs;
    engine::Lifetime _subscriptions;

    BOOST_DESCRIBE_CLASS(UsageLimitService, (IUsageLimitService, engine::IInitializable, engine::IDisposable),
                         (), (), ())
};

}  // namespace core
