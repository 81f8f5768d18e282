/*
 * Keeps one saved timer running from one daily boundary to the next. Execute finds, restores or
 * creates the timer and subscribes the caller's finish callback; when the timer finishes, Recreate
 * waits a frame and does both again. The handlers capture this object, so the disposer must end
 * before the object goes.
 */
#include "core/Timers/RecurringDailyPersistentTimerWrapper.h"

#include "core/Timers/DailyBoundary.h"
#include "engine/base/Log.h"
#include "engine/tasks/Time.h"

namespace core {

RecurringDailyPersistentTimerWrapper::RecurringDailyPersistentTimerWrapper(
    std::string timerId, ITimerService& timerService, engine::Lifetime& disposer,
    std::function<void()> onFirstCreate, std::function<void()> onFinish, int hoursOffset,
    ITimeProvider& timeProvider, engine::Time& time)
    : _timerService(timerService),
      _disposer(disposer),
      _onFirstCreate(std::move(onFirstCreate)),
      _onFinish(std::move(onFinish)),
      _hoursOffset(hoursOffset),
      _timerId(std::move(timerId)),
      _timeProvider(timeProvider),
      _time(time) {}

void RecurringDailyPersistentTimerWrapper::Execute() {
    // Asked before Restart, which writes a record: an absent record is what marks the first run.
    if (!_timerService.GetTimerPersistence(_timerId) && _onFirstCreate) _onFirstCreate();
    if (!_timerService.GetTimer(_timerId)) Restart();
    SubscribeFinish();
}

void RecurringDailyPersistentTimerWrapper::Restart() {
    ITimerObservable* timer = _timerService.GetTimer(_timerId);
    if (!timer) timer = _timerService.TryLoadFromPersistence(_timerId);
    // Only a new timer computes a wait; a restored one keeps its saved start and length. With an
    // offset of 5 at 03:00 UTC the wait is 2 hours, or 7,200,000 ms.
    if (!timer)
        timer = &_timerService.CreateTimer(_timerId)
                     .Wait(MillisecondsUntilNextDailyBoundary(_timeProvider.CurrentTimeMilliseconds(),
                                                              _hoursOffset))
                     .AsPersistent();
    timer
        ->OnFinish(
            [this](const TimerEventData&) { (void)Recreate().Start(_disposer, "daily timer " + _timerId); })
        .AddTo(_disposer);
}

void RecurringDailyPersistentTimerWrapper::SubscribeFinish() {
    if (ITimerObservable* timer = _timerService.GetTimer(_timerId))
        timer
            ->OnFinish([this](const TimerEventData&) {
                if (_onFinish) _onFinish();
            })
            .AddTo(_disposer);
}

engine::Task<> RecurringDailyPersistentTimerWrapper::Recreate() {
    co_await _time.NextFrame();  // the finished timer has left the service by then
    Restart();
    SubscribeFinish();
}

}  // namespace core
