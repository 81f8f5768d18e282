#pragma once

// What the timer service announces as timers start and stop.

#include "core/Timers/ITimerService.h"
#include "engine/rx/Subject.h"

#include <boost/describe/class.hpp>

namespace core {

/// Announces every timer that starts running (created or restored) and every one that stops
/// (finished or cancelled). The timer is valid during the announcement only.
class ITimerEvents {
public:
    virtual ~ITimerEvents() = default;
    virtual engine::Subject<ITimerObservable*>& OnTimerSpawned() = 0;
    virtual engine::Subject<ITimerObservable*>& OnTimerDespawned() = 0;
};

class TimerEvents final : public ITimerEvents {
public:
    engine::Subject<ITimerObservable*>& OnTimerSpawned() override { return _spawned; }
    engine::Subject<ITimerObservable*>& OnTimerDespawned() override { return _despawned; }

private:
    engine::Subject<ITimerObservable*> _spawned;
    engine::Subject<ITimerObservable*> _despawned;

    BOOST_DESCRIBE_CLASS(TimerEvents, (ITimerEvents), (), (), ())
};

}  // namespace core
