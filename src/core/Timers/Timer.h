#pragma once

// One named timer.

#include "core/Timers/ITimerService.h"
#include "engine/base/Lifetime.h"

#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace core {

class ITimeProvider;
class Timer;

/// What a timer needs from the service that runs it.
class ITimerHolder {
public:
    /// Puts the timer in the list of timers that can finish.
    virtual void Register(Timer& timer) = 0;
    /// Puts the timer in the list of timers that tick.
    virtual void RegisterTick(Timer& timer) = 0;
    /// Saves the timer's record.
    virtual void RegisterPersistent(Timer& timer) = 0;

protected:
    ~ITimerHolder() = default;
};

/// One named timer. The service owns it from its creation until it finishes or is cancelled.
/// All moments are Unix milliseconds of the time provider.
class Timer final : public ITimerSetup, public ITimerMemoryOptions, public ITimerObservable {
public:
    Timer(std::string id, ITimerHolder& holder, const ITimeProvider& time);
    ~Timer();
    Timer(const Timer&) = delete;
    Timer& operator=(const Timer&) = delete;

    // ITimerSetup
    using ITimerSetup::Due;
    using ITimerSetup::Wait;
    ITimerMemoryOptions& Due(std::int64_t dueTimeMs) override;
    ITimerMemoryOptions& Wait(std::int64_t waitTimeMs) override;

    // ITimerMemoryOptions
    ITimerObservable& AsPersistent() override;
    ITimerObservable& AsRuntime() override { return *this; }

    // ITimerObservable
    ITimerObservable& OnTick(TimerHandler onTick, std::int64_t tickIntervalMs) override;
    ITimerObservable& OnCancelled(TimerHandler onCancelled) override;
    ITimerObservable& OnFinish(TimerHandler onFinish) override;
    ITimerObservable& AddTo(engine::Lifetime& owner) override;
    void RestoreFromPersistence(const TimerPersistence& record) override;
    std::chrono::milliseconds GetRemainingTime() const override;
    const std::string& Id() const override { return _id; }

    /// A new session: later `AddTo` calls take only the subscriptions made from now on. Earlier
    /// sessions stay with whatever they were added to, or with the timer.
    void StartSession();
    /// Ends every subscription ever made on the timer.
    void EndSubscriptions();

    TimerEventData EventData() const;
    void RaiseTick();
    void RaiseFinish();
    void RaiseCancelled();

    std::int64_t StartTime() const { return _startTime; }
    std::int64_t Duration() const { return _duration; }
    std::int64_t DueTime() const { return _startTime + _duration; }
    std::int64_t NextTick() const { return _lastTick + _tickInterval; }
    /// Moves the last tick one interval on.
    void AdvanceTick() { _lastTick = NextTick(); }
    bool IsTickingInitialized() const { return _tickingInitialized; }
    bool Persistent() const { return _persistent; }
    bool Paused() const { return _paused; }
    bool IsDespawned() const { return _despawned; }
    void MarkDespawned() { _despawned = true; }
    TimerPersistence Record() const;

private:
    struct Subscriber {
        TimerHandler handler;
        bool alive = true;
    };
    using Subscribers = std::vector<std::shared_ptr<Subscriber>>;

    ITimerObservable& Subscribe(Subscribers& list, TimerHandler handler);
    void Raise(Subscribers& list, const char* event);

    std::string _id;
    ITimerHolder& _holder;
    const ITimeProvider& _time;
    std::int64_t _startTime = 0;
    std::int64_t _duration = 0;
    std::int64_t _lastTick = 0;
    std::int64_t _tickInterval = std::numeric_limits<std::int64_t>::max();
    bool _tickingInitialized = false;
    bool _persistent = false;
    bool _paused = false;
    bool _despawned = false;
    Subscribers _onTick, _onFinish, _onCancelled;
    engine::Lifetime _own;                                     // every subscription
    std::vector<std::shared_ptr<engine::Lifetime>> _sessions;  // the last one is current
};

}  // namespace core
