#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace engine {
class Lifetime;
}

namespace core {

/// What a timer's subscribers are told: which timer, and how long until its end when the event was
/// raised (zero or less at the finish).
struct TimerEventData {
    std::string TimerId;
    std::chrono::milliseconds RemainingTime{0};
};

using TimerHandler = std::function<void(const TimerEventData&)>;

/// A running timer as its users see it. Valid while the timer runs and during its own events.
class ITimerObservable {
public:
    virtual ITimerObservable& OnFinish(TimerHandler onFinish) = 0;
    /// Ties the subscriptions made since the timer was created or fetched to `owner`.
    virtual ITimerObservable& AddTo(engine::Lifetime& owner) = 0;
    virtual const std::string& Id() const = 0;

protected:
    ~ITimerObservable() = default;
};

/// The second step of making a timer: kept in memory only, or also in the save.
class ITimerMemoryOptions {
public:
    virtual ITimerObservable& AsPersistent() = 0;
    virtual ITimerObservable& AsRuntime() = 0;

protected:
    ~ITimerMemoryOptions() = default;
};

/// The first step of making a timer: when it ends.
class ITimerSetup {
public:
    /// Ends this many milliseconds after its start.
    virtual ITimerMemoryOptions& Wait(std::int64_t waitTimeMs) = 0;

protected:
    ~ITimerSetup() = default;
};

/// Named timers on the wall clock; they ignore the game's pause, and time that passes while the
/// game is closed counts.
class ITimerService {
public:
    virtual ~ITimerService() = default;
    virtual bool IsActive(std::string_view id) const = 0;
    /// Brings the saved timer of `id` back; null when there is no record.
    virtual ITimerObservable* TryLoadFromPersistence(std::string_view id) = 0;
    /// Starts a timer now; throws `std::logic_error` when one of that id is running.
    virtual ITimerSetup& CreateTimer(std::string_view id) = 0;
    virtual ITimerObservable* GetTimer(std::string_view id) = 0;
    /// Whole seconds until the end, truncated toward zero; 0 when no such timer runs.
    virtual std::int64_t GetRemainingTimeInSeconds(std::string_view timerId) const = 0;
};

}  // namespace core
