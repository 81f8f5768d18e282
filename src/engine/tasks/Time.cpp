/*
 * Drives everything that waits on the world's clock: suspended tasks, timer streams and
 * end-of-frame calls. Awaiting or subscribing appends an entry to a list, and the phase hooks set
 * up in the constructor walk those lists and resume or fire what is due. Worker jobs take another
 * path, through a pool ordered by due time, and return through the inbox that the task phase
 * drains first. The lists have no lock and belong to the main thread; only the pool and the inbox
 * cross threads. Entries end by having `alive` cleared and are removed by a later pass, so
 * cancelling during a pass does not disturb the iteration.
 */
#include "engine/tasks/Time.h"

#include "engine/base/Log.h"
#include "engine/rx/Subject.h"
#include "engine/scene/World.h"

#include <algorithm>
#include <condition_variable>
#include <map>
#include <mutex>
#include <thread>

namespace engine {
namespace detail {

// Clock readings accumulate rounding errors; a wait that is due within this is due.
constexpr double Tolerance = 1e-9;

/// Worker threads for tasks that hop off the main thread. Threads are made when work is waiting
/// and none is free, up to a few; jobs may be due later, for a sleeping task.
class WorkerPool {
public:
    using Clock = std::chrono::steady_clock;
    static constexpr std::size_t MaxThreads = 8;

    // Threads finish the job they are in, then see `_stopping` and leave; queued jobs are dropped
    // without running. The join happens with the mutex released because each worker needs it to
    // reach that check.
    ~WorkerPool() {
        {
            std::lock_guard lock(_mutex);
            _stopping = true;
        }
        _changed.notify_all();
        for (auto& thread : _threads) thread.join();
        // Jobs that never ran leave their tasks parked; their owners cancel them.
        std::lock_guard lock(_mutex);
        _jobs.clear();
    }

    // Queues `job` to run no earlier than `due`. After shutdown has begun the job is discarded, so
    // its task is not resumed from here.
    void Run(Clock::time_point due, std::function<void()> job) {
        {
            std::lock_guard lock(_mutex);
            if (_stopping) return;
            _jobs.emplace(due, std::move(job));
            if (_idle == 0 && _threads.size() < MaxThreads) _threads.emplace_back([this] { Work(); });
        }
        _changed.notify_one();
    }

private:
    // The loop looks at the queue afresh after each wake-up, so a spurious wake, a stolen job or a
    // newly added earlier job all need no special handling.
    void Work() {
        std::unique_lock lock(_mutex);
        while (true) {
            if (_stopping) return;
            if (_jobs.empty()) {
                ++_idle;
                _changed.wait(lock);
                --_idle;
                continue;
            }
            auto first = _jobs.begin();
            if (const auto due = first->first; due > Clock::now()) {
                // A copy: while this thread waits, another may take that job.
                ++_idle;
                _changed.wait_until(lock, due);
                --_idle;
                continue;
            }
            auto job = std::move(first->second);
            _jobs.erase(first);
            lock.unlock();
            try {
                job();
            } catch (const std::exception& error) {
                log::Error("A worker job failed: {}", error.what());
            } catch (...) {
                log::Error("A worker job failed");
            }
            // Destroys the captures, which may hold the last reference to a task chain, before the
            // mutex is taken again.
            job = nullptr;
            lock.lock();
        }
    }

    std::mutex _mutex;
    std::condition_variable _changed;
    // Sorted by due time, so the first entry is the next to run; entries with equal times keep
    // their insertion order.
    std::multimap<Clock::time_point, std::function<void()>> _jobs;
    std::vector<std::thread> _threads;
    // Threads inside a wait, including those waiting for a job that is not due yet. `Run` adds a
    // thread only when this is zero.
    std::size_t _idle = 0;
    bool _stopping = false;
};

// Lets the templates in the header queue work while `WorkerPool` is only forward declared there.
void RunOnPool(WorkerPool& pool, std::function<void()> job) {
    pool.Run(WorkerPool::Clock::now(), std::move(job));
}

double StreamNow(const Time& time) { return time._clock.Time(); }

Disposable AtEndOfFrame(Time& time, std::function<void()> run) { return time.AtEndOfFrame(std::move(run)); }

}  // namespace detail

Time::Time(World& world)
    : _world(world), _clock(world.Clock()), _pool(std::make_shared<detail::WorkerPool>()) {
    world.Provide(*this);
    _hooks.push_back(world.On(Phase::FixedStep, 0, [this] { RunFixedStep(); }));
    _hooks.push_back(world.On(Phase::Async, 0, [this] { RunAsync(); }));
    _hooks.push_back(world.On(Phase::LateUpdate, 1000, [this] { RunFrameEnds(); }));
}

// The hooks capture `this`, so they go first. The pool is dropped while the inbox still exists,
// because a job that is just finishing may post to it.
Time::~Time() {
    _world.Withdraw(*this);
    _hooks.clear();
    _pool.reset();
}

// Asked before the task suspends, when `due` is still a duration: a delay of 0 or less continues
// without suspending. An exception from an until-condition goes straight into the awaiting
// coroutine here.
bool Time::Ready(const detail::Wait& wait) const {
    switch (wait.kind) {
        case detail::WaitKind::GameTime:
        case detail::WaitKind::UnscaledTime:
            return wait.due <= 0;
        case detail::WaitKind::Until:
            return wait.until();
        case detail::WaitKind::Frame:
        case detail::WaitKind::FixedStep:
            return false;
    }
    return false;
}

std::shared_ptr<detail::Wait> Time::Register(detail::Wait wait, std::coroutine_handle<> handle,
                                             std::shared_ptr<detail::TaskCore> chain) {
    if (!OnMainThread()) detail::ThrowMisuse("a frame-loop wait was awaited off the main thread");
    // Turns the duration into a point on the matching clock: a delay of 2 begun at game time 10 is
    // due at 12.
    if (wait.kind == detail::WaitKind::GameTime) wait.due += _clock.Time();
    if (wait.kind == detail::WaitKind::UnscaledTime) wait.due += _clock.UnscaledTime();
    // Physics steps and frames are counted separately, so the starting count must come from the
    // counter that the wait is later compared with.
    wait.after = wait.kind == detail::WaitKind::FixedStep ? _fixedSteps : _clock.FrameCount();
    wait.handle = handle;
    wait.chain = std::move(chain);
    // Shared with the awaiter, whose destructor clears `alive`; a destroyed frame is thus not
    // resumed through this list.
    auto registered = std::make_shared<detail::Wait>(std::move(wait));
    _waits.push_back(registered);
    return registered;
}

void Time::Hop(std::coroutine_handle<> handle, std::shared_ptr<detail::TaskCore> chain, bool toWorker) {
    chain->SetInbox(_inbox);
    if (toWorker) {
        std::weak_ptr<detail::WorkerPool> pool = _pool;
        // Deferred until the chain has suspended; otherwise a worker could resume the frame while
        // this thread is still leaving it. The weak pointer keeps a parked task from prolonging
        // the pool's life.
        chain->Defer([pool, chain, handle] {
            if (auto locked = pool.lock())
                detail::RunOnPool(*locked, [chain, handle] { chain->Resume(handle); });
        });
    } else {
        std::weak_ptr<detail::Inbox> inbox = _inbox;
        chain->Defer([inbox, chain, handle] {
            if (auto locked = inbox.lock()) locked->Post([chain, handle] { chain->Resume(handle); });
        });
    }
}

void Time::Sleep(std::coroutine_handle<> handle, std::shared_ptr<detail::TaskCore> chain,
                 std::chrono::steady_clock::duration duration) {
    chain->SetInbox(_inbox);
    std::weak_ptr<detail::WorkerPool> pool = _pool;
    // Fixed before suspension, so the time taken to suspend counts towards the sleep. Until then
    // the job sits in the pool's queue and occupies no thread of its own.
    const auto due = std::chrono::steady_clock::now() + duration;
    chain->Defer([pool, chain, handle, due] {
        if (auto locked = pool.lock()) locked->Run(due, [chain, handle] { chain->Resume(handle); });
    });
}

Observable<std::int64_t> Time::MakeTimer(double first, double period, bool unscaled) {
    // The lambda runs per subscription, so each subscriber gets its own timer, counted from the
    // moment it subscribes. It captures `this`, so subscribing requires a living `Time`.
    return Observable<std::int64_t>(
        [this, first, period, unscaled](Observable<std::int64_t>::Handler handler) {
            const double now = unscaled ? _clock.UnscaledTime() : _clock.Time();
            auto timer = std::make_shared<StreamTimer>(StreamTimer{now + first, period, unscaled});
            timer->fire = std::move(handler);
            return AddTimer(std::move(timer));
        });
}

Observable<std::uint64_t> Time::EveryFrame() {
    return Observable<std::uint64_t>([this](Observable<std::uint64_t>::Handler handler) {
        // Storing the current frame count makes the first event come in a later frame, even when
        // subscribed before this frame's timers run.
        auto timer = std::make_shared<StreamTimer>(StreamTimer{0, 0, false, true, _clock.FrameCount()});
        timer->fire = [handler](std::int64_t frame) { handler(static_cast<std::uint64_t>(frame)); };
        return AddTimer(std::move(timer));
    });
}

Disposable Time::AddTimer(std::shared_ptr<StreamTimer> timer) {
    _timers.push_back(timer);
    std::weak_ptr<StreamTimer> weak = timer;
    return Disposable([weak] {
        // Only marks the timer, since a handler may dispose it while `RunAsync` walks the list.
        // The weak pointer makes disposal a no-op once the timer is gone.
        if (auto locked = weak.lock()) locked->alive = false;
    });
}

Disposable Time::AtEndOfFrame(std::function<void()> run) {
    auto entry = std::make_shared<FrameEnd>(FrameEnd{std::move(run)});
    _frameEnds.push_back(entry);
    std::weak_ptr<FrameEnd> weak = entry;
    return Disposable([weak] {
        if (auto locked = weak.lock()) locked->alive = false;
    });
}

void Time::RunFixedStep() {
    ++_fixedSteps;
    // Resumed tasks may append waits, so the count is fixed up front and new ones are left for a
    // later step. Indexing and the copied pointer survive the vector growing.
    const std::size_t count = _waits.size();
    for (std::size_t i = 0; i < count; ++i) {
        auto wait = _waits[i];
        if (!wait->alive || wait->kind != detail::WaitKind::FixedStep || wait->after >= _fixedSteps) continue;
        wait->alive = false;
        wait->chain->Resume(wait->handle);
    }
    std::erase_if(_waits, [](auto& wait) { return !wait->alive; });
}

void Time::RunAsync() {
    // Comes before the count below, so waits registered by tasks returning from workers are
    // already examined in this pass.
    _inbox->Drain();

    // Waits added during the loop are first checked next frame, so a task looping on a tiny delay
    // resumes at most once per pass instead of holding up the frame.
    const std::size_t count = _waits.size();
    for (std::size_t i = 0; i < count; ++i) {
        auto wait = _waits[i];
        if (!wait->alive) continue;
        bool due = false;
        switch (wait->kind) {
            case detail::WaitKind::GameTime:
                due = _clock.Time() + detail::Tolerance >= wait->due;
                break;
            case detail::WaitKind::UnscaledTime:
                due = _clock.UnscaledTime() + detail::Tolerance >= wait->due;
                break;
            case detail::WaitKind::Frame:
                due = _clock.FrameCount() > wait->after;
                break;
            case detail::WaitKind::Until:
                try {
                    due = wait->until();
                } catch (...) {
                    // Kept for the awaiter, which rethrows it inside the task; escaping here it
                    // would skip the remaining waits.
                    wait->failure = std::current_exception();
                    due = true;
                }
                break;
            // Resumed by `RunFixedStep` only.
            case detail::WaitKind::FixedStep:
                break;
        }
        if (!due) continue;
        wait->alive = false;
        wait->chain->Resume(wait->handle);
    }
    std::erase_if(_waits, [](auto& wait) { return !wait->alive; });

    // Counted after the waits have run, so a stream subscribed by a task resumed above can already
    // fire in this pass.
    const std::size_t timers = _timers.size();
    for (std::size_t i = 0; i < timers; ++i) {
        auto timer = _timers[i];
        auto fire = [&](std::int64_t value) {
            // A throwing handler is reported and its timer stays subscribed; the other timers
            // still run.
            try {
                timer->fire(value);
            } catch (...) {
                detail::ReportSubscriberFailure(std::current_exception());
            }
        };
        if (timer->everyFrame) {
            if (timer->alive && _clock.FrameCount() > timer->after)
                fire(static_cast<std::int64_t>(_clock.FrameCount()));
            continue;
        }
        const double now = timer->unscaled ? _clock.UnscaledTime() : _clock.Time();
        // Catches up on missed periods: with `next` 1.0, period 0.5 and now 2.1 it fires for 1.0,
        // 1.5 and 2.0, leaving `next` at 2.5. `alive` is tested each round because the handler may
        // dispose the stream midway.
        while (timer->alive && now + detail::Tolerance >= timer->next) {
            // A period of zero or less means a single event; without this the loop would not
            // advance.
            if (timer->period <= 0)
                timer->alive = false;
            else
                timer->next += timer->period;
            fire(timer->count++);
        }
    }
    std::erase_if(_timers, [](auto& timer) { return !timer->alive; });
}

void Time::RunFrameEnds() {
    // Taking the list first means a callback that calls `AtEndOfFrame` is queued for the next
    // late-update phase, not run in this loop.
    auto due = std::move(_frameEnds);
    _frameEnds.clear();
    for (auto& entry : due) {
        if (!entry->alive) continue;
        entry->alive = false;
        try {
            entry->run();
        } catch (...) {
            detail::ReportSubscriberFailure(std::current_exception());
        }
    }
}

std::size_t Time::PendingWaits() const {
    // Dead entries stay listed until the next sweep, so the list's size would count too many.
    return static_cast<std::size_t>(
        std::ranges::count_if(_waits, [](const auto& wait) { return wait->alive; }));
}

std::size_t Time::LiveStreams() const {
    const auto timers = std::ranges::count_if(_timers, [](const auto& timer) { return timer->alive; });
    const auto ends = std::ranges::count_if(_frameEnds, [](const auto& end) { return end->alive; });
    return static_cast<std::size_t>(timers + ends);
}

}  // namespace engine
