#pragma once

// The timer service that runs the named timers each frame.

#include "core/Timers/ITimerService.h"
#include "core/Timers/Timer.h"
#include "engine/di/Lifecycle.h"

#include <boost/describe/class.hpp>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace core {

class ITimeProvider;
class ITimerEvents;

/// Runs the named timers of the game once a frame: ticks first, then finishes, each in order of
/// its moment, so a timer due in the same frame as a tick gets the tick first. Every timer whose
/// end has passed finishes in the same frame; a ticking timer that fell behind catches up one
/// interval per frame. Idle timers cost one comparison per list and frame.
///
/// When a finish handler runs, the timer is already out of the running set and its record deleted,
/// so the handler may create a timer of the same id at once.
class TimerService final : public ITimerService,
                           public ITimerHolder,
                           public engine::ITickable,
                           public engine::IDisposable {
public:
    TimerService(ITimeProvider& time, ITimerRepository& repository, ITimerEvents& events);
    ~TimerService() override;

    bool IsActive(std::string_view id) const override;
    ITimerObservable* TryLoadFromPersistence(std::string_view id) override;
    ITimerSetup& CreateTimer(std::string_view id) override;
    ITimerObservable* GetTimer(std::string_view id) override;
    void CancelTimer(std::string_view timerId, bool keepPersistence) override;
    std::int64_t GetRemainingTimeInSeconds(std::string_view timerId) const override;
    std::optional<TimerPersistence> GetTimerPersistence(std::string_view id) const override;

    void Tick() override;
    void Dispose() override;

private:
    using TimerPtr = std::shared_ptr<Timer>;

    void Register(Timer& timer) override;
    void RegisterTick(Timer& timer) override;
    void RegisterPersistent(Timer& timer) override;

    TimerPtr Spawn(std::string_view id);
    void TickPass();
    void FinishPass();
    TimerPtr Find(std::string_view id) const;
    TimerPtr Owning(Timer& timer) const;

    ITimeProvider& _time;
    ITimerRepository& _repository;
    ITimerEvents& _events;
    std::map<std::string, TimerPtr, std::less<>> _timerMapping;
    std::vector<TimerPtr> _timersSorted;          // timers with an end, by due time
    std::vector<TimerPtr> _tickableTimersSorted;  // timers with tick subscribers, by next tick
    std::vector<TimerPtr> _ended;                 // kept until the next frame, for late references
    bool _disposed = false;

    BOOST_DESCRIBE_CLASS(TimerService, (ITimerService, engine::ITickable, engine::IDisposable), (), (), ())
};

}  // namespace core
