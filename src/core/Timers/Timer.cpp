/*
 * Holds one timer's start, length and subscribers, and leaves it to the holder to decide when
 * events are raised. Due or Wait sets the end and registers the timer, OnTick registers it for
 * ticking, and the Raise methods call the handlers. Each subscription is tied to the timer and to
 * its current session, and whichever ends first silences it.
 */
#include "core/Timers/Timer.h"

#include "core/SharedKernel/DebugName.h"
#include "core/Timers/ITimeProvider.h"
#include "engine/base/Log.h"

#include <exception>

namespace core {

Timer::Timer(std::string id, ITimerHolder& holder, const ITimeProvider& time)
    : _id(std::move(id)), _holder(holder), _time(time), _startTime(time.CurrentTimeMilliseconds()) {
    // Subscribe and AddTo use the last session, so one must exist from the start.
    StartSession();
}

Timer::~Timer() { EndSubscriptions(); }

ITimerMemoryOptions& Timer::Due(std::int64_t dueTimeMs) {
    // With a start of 1,000,000 and a due time of 1,060,000 the length is 60,000; a moment before
    // the start gives a negative length and is due at once.
    _duration = dueTimeMs - _startTime;
    _holder.Register(*this);
    return *this;
}

ITimerMemoryOptions& Timer::Wait(std::int64_t waitTimeMs) {
    _duration = waitTimeMs;
    _holder.Register(*this);
    return *this;
}

ITimerObservable& Timer::AsPersistent() {
    _persistent = true;
    _holder.RegisterPersistent(*this);
    return *this;
}

ITimerObservable& Timer::OnTick(TimerHandler onTick, std::int64_t tickIntervalMs) {
    if (!_tickingInitialized) {
        _tickingInitialized = true;
        _tickInterval = tickIntervalMs > 0 ? tickIntervalMs : 1;  // a zero interval would never catch up
        _lastTick = _startTime;
        // The holder sorts by NextTick, so the interval and last tick must be set first. A start
        // of 10,000 with an interval of 1,000 puts the first tick at 11,000, however late the
        // subscriber came.
        _holder.RegisterTick(*this);
    }
    return Subscribe(_onTick, std::move(onTick));
}

ITimerObservable& Timer::OnCancelled(TimerHandler onCancelled) {
    return Subscribe(_onCancelled, std::move(onCancelled));
}

ITimerObservable& Timer::OnFinish(TimerHandler onFinish) { return Subscribe(_onFinish, std::move(onFinish)); }

ITimerObservable& Timer::AddTo(engine::Lifetime& owner) {
    // Held weakly, since the owner may outlive the timer.
    std::weak_ptr<engine::Lifetime> session = _sessions.back();
    owner.Add([session] {
        if (auto locked = session.lock()) locked->End();
    });
    return *this;
}

// Call it before OnTick, which counts from the start time set here. It does not register the timer
// for finishing; the caller does.
void Timer::RestoreFromPersistence(const TimerPersistence& record) {
    _id = record.Id;
    _startTime = record.StartTimestampMs;
    _duration = record.DurationMs;
    _paused = record.IsPaused;
    _persistent = true;
}

std::chrono::milliseconds Timer::GetRemainingTime() const {
    return std::chrono::milliseconds(DueTime() - _time.CurrentTimeMilliseconds());
}

void Timer::StartSession() { _sessions.push_back(std::make_shared<engine::Lifetime>()); }

void Timer::EndSubscriptions() {
    // Marks the subscribers dead, so a Raise still looping over its copy skips the rest.
    _own.End();
    for (auto& session : _sessions) session->End();
    _onTick.clear();
    _onFinish.clear();
    _onCancelled.clear();
}

TimerEventData Timer::EventData() const { return {_id, GetRemainingTime()}; }

void Timer::RaiseTick() { Raise(_onTick, "tick"); }
void Timer::RaiseFinish() { Raise(_onFinish, "finish"); }
void Timer::RaiseCancelled() { Raise(_onCancelled, "cancel"); }

TimerPersistence Timer::Record() const { return {_id, _startTime, _duration, _paused}; }

ITimerObservable& Timer::Subscribe(Subscribers& list, TimerHandler handler) {
    auto subscriber = std::make_shared<Subscriber>(Subscriber{std::move(handler)});
    list.push_back(subscriber);
    std::weak_ptr<Subscriber> weak = subscriber;
    auto end = [weak] {
        if (auto locked = weak.lock()) locked->alive = false;
    };
    // Either owner ending the subscription ends it.
    _own.Add(end);
    _sessions.back()->Add(end);
    return *this;
}

void Timer::Raise(Subscribers& list, const char* event) {
    std::erase_if(list, [](const auto& subscriber) { return !subscriber->alive; });
    // Measured once, so all handlers get the same figure: a finish raised 250 ms late reports
    // -250.
    const TimerEventData data = EventData();
    const Subscribers to = list;  // a handler may subscribe, or end the timer
    for (const auto& subscriber : to) {
        if (!subscriber->alive) continue;
        try {
            subscriber->handler(data);
        } catch (const std::exception& error) {
            engine::log::Error("{} The {} handler of timer {} failed: {}", DebugName::Timers, event, _id,
                               error.what());
        } catch (...) {
            engine::log::Error("{} The {} handler of timer {} failed", DebugName::Timers, event, _id);
        }
    }
}

}  // namespace core
