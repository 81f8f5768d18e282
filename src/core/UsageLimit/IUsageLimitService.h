#pragma once

// Actions allowed a number of times per period, as features check and use them.

#include "engine/rx/Subject.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace core {

class ITimerObservable;

/// One limited action: how many uses a period allows, and how long a period lasts.
class IUsageLimitConfig {
public:
    virtual ~IUsageLimitConfig() = default;
    virtual std::string GetId() const = 0;
    virtual int GetMaxCountPerPeriod() const = 0;
    virtual int GetPeriodInSeconds() const = 0;
};

/// Where the uses of the running period are counted: the saved game.
class IUsageLimitRepository {
public:
    virtual ~IUsageLimitRepository() = default;
    virtual void SetCurrentUsage(std::string_view id, int count) = 0;
    /// 0 when none is saved.
    virtual int GetCurrentUsage(std::string_view id) const = 0;
};

class IUsageLimitEvents {
public:
    virtual ~IUsageLimitEvents() = default;
    /// A period ended and its count went back to 0 (carries the limit's id).
    virtual engine::Subject<std::string>& OnTimerExpired() = 0;
    /// A use reached or passed the maximum.
    virtual engine::Subject<std::string>& OnMaxCountReached() = 0;
};

/// Counted uses of limited actions per fixed period. A period starts with its first use and lasts
/// its configured seconds on the wall clock, through restarts and while the game is closed; at its
/// end the count returns to 0. A limit is on cooldown while its count has reached the maximum and
/// its period runs.
class IUsageLimitService {
public:
    virtual ~IUsageLimitService() = default;
    /// Restores the running period of `id` after a restart, or starts it from 0 when none runs. A
    /// given config is stored under its own id first. An id without a limit is an error line.
    virtual void Register(std::string_view id, const IUsageLimitConfig* config = nullptr) = 0;
    virtual void IncreaseCountFor(std::string_view id) = 0;
    virtual bool IsOnCooldown(std::string_view id) const = 0;
    /// Whole seconds until the period ends; 0 when none runs.
    virtual float GetTimeLeft(std::string_view id) const = 0;
    virtual int GetUsedAmount(std::string_view id) const = 0;
    /// The limit's maximum; 0, with an error line, for an id without a limit.
    virtual int GetMaxAdsPerPeriod(std::string_view id) const = 0;
    virtual ITimerObservable* GetTimer(std::string_view id) = 0;
};

}  // namespace core
