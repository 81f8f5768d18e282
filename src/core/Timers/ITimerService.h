#pragma once

// Named wall-clock timers, as features create, query and listen to them.

#include "core/Timers/ITimerRepository.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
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

/// A running timer as its users see it. Subscriptions end when the timer finishes or is cancelled,
/// or earlier when the collection they were added to (`AddTo`) ends.
///
/// The reference is valid while the timer runs and during its own finish and cancel events; do not
/// keep it afterwards: ask the service again by id.
class ITimerObservable {
public:
    /// Calls `onTick` every `tickIntervalMs`, counted from the timer's start. The first call on a
    /// timer fixes the interval; later calls only add subscribers. A timer that fell behind (the
    /// game was closed) catches up one tick per frame.
    virtual ITimerObservable& OnTick(TimerHandler onTick, std::int64_t tickIntervalMs) = 0;
    virtual ITimerObservable& OnCancelled(TimerHandler onCancelled) = 0;
    virtual ITimerObservable& OnFinish(TimerHandler onFinish) = 0;
    /// Ties the subscriptions made since the timer was created or last fetched (`GetTimer`) to
    /// `owner`: they end when it ends.
    virtual ITimerObservable& AddTo(engine::Lifetime& owner) = 0;
    virtual void RestoreFromPersistence(const TimerPersistence& record) = 0;
    /// Time until the end; negative once it has passed.
    virtual std::chrono::milliseconds GetRemainingTime() const = 0;
    virtual const std::string& Id() const = 0;

protected:
    ~ITimerObservable() = default;
};

/// The second step of making a timer: kept in memory only, or also in the save.
class ITimerMemoryOptions {
public:
    /// Saves the timer's record at once, so it can be restored after a restart.
    virtual ITimerObservable& AsPersistent() = 0;
    virtual ITimerObservable& AsRuntime() = 0;

protected:
    ~ITimerMemoryOptions() = default;
};

/// The first step of making a timer: when it ends.
class ITimerSetup {
public:
    /// Ends at this Unix moment in milliseconds.
    virtual ITimerMemoryOptions& Due(std::int64_t dueTimeMs) = 0;
    /// Ends this many milliseconds after its start.
    virtual ITimerMemoryOptions& Wait(std::int64_t waitTimeMs) = 0;

    ITimerMemoryOptions& Due(std::chrono::system_clock::time_point dueTime) {
        using namespace std::chrono;
        return Due(duration_cast<milliseconds>(dueTime.time_since_epoch()).count());
    }
    /// Ends after the span, truncated to whole milliseconds.
    template <typename Rep, typename Period>
    ITimerMemoryOptions& Wait(std::chrono::duration<Rep, Period> waitTime) {
        return Wait(static_cast<std::int64_t>(
            std::chrono::duration_cast<std::chrono::milliseconds>(waitTime).count()));
    }

protected:
    ~ITimerSetup() = default;
};

/// Named timers on the wall clock. They ignore the game's pause, and time that passes while the
/// game is closed counts: a persistent timer whose end passed meanwhile finishes as soon as the
/// service next runs after it is restored.
///
///     timers.CreateTimer(id).Wait(std::chrono::hours(24)).AsPersistent().OnFinish(reset).AddTo(lifetime);
class ITimerService {
public:
    virtual ~ITimerService() = default;

    /// True from `CreateTimer` (or a restore) until the timer finishes or is cancelled.
    virtual bool IsActive(std::string_view id) const = 0;
    /// Brings the saved timer of `id` back; null when there is no record. Throws
    /// `std::logic_error` when a timer of that id is running.
    virtual ITimerObservable* TryLoadFromPersistence(std::string_view id) = 0;
    /// Starts a timer now. Throws `std::logic_error` "Timer with id X already exists!" when one of
    /// that id is running; it cannot end before `Due` or `Wait` is called.
    virtual ITimerSetup& CreateTimer(std::string_view id) = 0;
    /// The running timer, with a fresh subscription session for `AddTo`; null when none runs.
    virtual ITimerObservable* GetTimer(std::string_view id) = 0;
    /// Stops a running timer and raises its cancel event; its record is kept only when asked.
    virtual void CancelTimer(std::string_view timerId, bool keepPersistence) = 0;
    /// Whole seconds until the end, truncated toward zero; 0 when no such timer runs.
    virtual std::int64_t GetRemainingTimeInSeconds(std::string_view timerId) const = 0;
    /// The saved record of `id`, or nothing.
    virtual std::optional<TimerPersistence> GetTimerPersistence(std::string_view id) const = 0;
};

}  // namespace core
