#pragma once

// A saved timer that ends every day at a fixed hour.

#include "core/Timers/ITimeProvider.h"
#include "core/Timers/ITimerService.h"
#include "engine/base/Lifetime.h"
#include "engine/tasks/Task.h"

#include <functional>
#include <string>

namespace engine {
class Time;
}

namespace core {

/// A persistent timer that ends every day at a fixed hour of UTC and starts itself again. After a
/// restart it picks up its saved period; when the hour passed while the game was closed it finishes
/// once, however many days were missed, and the next period starts a frame later.
class RecurringDailyPersistentTimerWrapper {
public:
    /// The hour of the day, UTC, that callers pass.
    static constexpr int STANDARD_EVENT_OFFSET = 5;

    RecurringDailyPersistentTimerWrapper(std::string timerId, ITimerService& timerService,
                                         engine::Lifetime& disposer, std::function<void()> onFirstCreate,
                                         std::function<void()> onFinish, int hoursOffset,
                                         ITimeProvider& timeProvider, engine::Time& time);

    /// Call once, after construction.
    void Execute();

private:
    void Restart();
    void SubscribeFinish();
    engine::Task<> Recreate();

    ITimerService& _timerService;
    engine::Lifetime& _disposer;
    std::function<void()> _onFirstCreate;
    std::function<void()> _onFinish;
    int _hoursOffset;
    std::string _timerId;
    ITimeProvider& _timeProvider;
    engine::Time& _time;
};

}  // namespace core
