#pragma once

// Waits for tasks and time-based streams, on game or unscaled time.

#include "engine/base/Clock.h"
#include "engine/base/Lifetime.h"
#include "engine/rx/Observable.h"
#include "engine/tasks/Task.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <type_traits>
#include <vector>

namespace engine {

class World;

namespace detail {
class WorkerPool;

enum class WaitKind { GameTime, UnscaledTime, Frame, FixedStep, Until };

struct Wait {
    WaitKind kind;
    double due = 0;           // game or unscaled seconds
    std::uint64_t after = 0;  // frame or physics step counted when the wait began
    std::function<bool()> until;
    std::coroutine_handle<> handle;
    std::shared_ptr<TaskCore> chain;
    std::exception_ptr failure;  // from the condition of a wait-until
    bool alive = true;
};

void RunOnPool(WorkerPool& pool, std::function<void()> job);
}  // namespace detail

/// Everything that counts the game's time for code that waits: the waits that tasks await, the
/// hops between the main thread and workers, and the timer and interval streams. One per world;
/// the composition root makes it after the world and hands it out.
///
/// Waits resume in the frame's task phase, after the updates; physics-step waits in the physics
/// step. Game time follows the time scale and stands still at scale 0, unscaled time does not.
/// It provides itself to its world (`world.System<Time>()`) for components made from data.
class Time {
public:
    explicit Time(World& world);
    ~Time();
    Time(const Time&) = delete;
    Time& operator=(const Time&) = delete;

    engine::Clock& Clock() { return _clock; }
    bool OnMainThread() const { return _inbox->OnMainThread(); }

    struct WaitAwaiter {
        Time* time;
        detail::Wait wait;
        std::shared_ptr<detail::Wait> registered;

        WaitAwaiter(Time* owner, detail::Wait prototype) : time(owner), wait(std::move(prototype)) {}
        WaitAwaiter(WaitAwaiter&&) noexcept = default;
        ~WaitAwaiter() {
            if (registered) registered->alive = false;
        }
        bool await_ready() const { return time->Ready(wait); }
        template <detail::TaskPromise P>
        void await_suspend(std::coroutine_handle<P> self) {
            registered = time->Register(std::move(wait), self, self.promise().chain);
        }
        void await_resume() {
            if (registered && registered->failure) std::rethrow_exception(registered->failure);
        }
    };

    /// Resumes after `seconds` of game time; at once for zero or less.
    WaitAwaiter Delay(double seconds) { return {this, {detail::WaitKind::GameTime, seconds}}; }
    template <typename Rep, typename Period>
    WaitAwaiter Delay(std::chrono::duration<Rep, Period> duration) {
        return Delay(std::chrono::duration<double>(duration).count());
    }
    /// Resumes after `seconds` of unscaled time, which runs while the game is paused.
    WaitAwaiter UnscaledDelay(double seconds) { return {this, {detail::WaitKind::UnscaledTime, seconds}}; }
    template <typename Rep, typename Period>
    WaitAwaiter UnscaledDelay(std::chrono::duration<Rep, Period> duration) {
        return UnscaledDelay(std::chrono::duration<double>(duration).count());
    }
    /// Resumes in the next frame, after its updates.
    WaitAwaiter NextFrame() { return {this, {detail::WaitKind::Frame}}; }
    /// Resumes in the next physics step.
    WaitAwaiter NextFixedStep() { return {this, {detail::WaitKind::FixedStep}}; }
    /// Resumes in the first frame in which `condition` holds, checked once a frame after the
    /// updates (and at once). An exception from the condition is thrown into the task.
    WaitAwaiter WaitUntil(std::function<bool()> condition) {
        detail::Wait wait{detail::WaitKind::Until};
        wait.until = std::move(condition);
        return {this, std::move(wait)};
    }

    struct HopAwaiter {
        Time* time;
        bool toWorker;
        bool await_ready() const { return !toWorker && time->OnMainThread(); }
        template <detail::TaskPromise P>
        void await_suspend(std::coroutine_handle<P> self) {
            time->Hop(self, self.promise().chain, toWorker);
        }
        void await_resume() const noexcept {}
    };
    /// Continues on a worker thread. There the task may run plain code and await other tasks and
    /// `SleepOnWorker`, and must not touch scenes or services; `ToMainThread` brings it back. A
    /// task that ends on a worker reports its outcome on the main thread. If its owner ends while
    /// it runs there, the owner's end waits for it to reach its next wait.
    HopAwaiter ToWorker() { return {this, true}; }
    /// Continues on the main thread, in the next task phase (at once when already there).
    HopAwaiter ToMainThread() { return {this, false}; }

    struct SleepAwaiter {
        Time* time;
        std::chrono::steady_clock::duration duration;
        bool await_ready() const noexcept { return false; }
        template <detail::TaskPromise P>
        void await_suspend(std::coroutine_handle<P> self) {
            time->Sleep(self, self.promise().chain, duration);
        }
        void await_resume() const noexcept {}
    };
    /// Waits in real time without holding a thread, then continues on a worker: the rhythm of a
    /// loop that lives on a worker.
    template <typename Rep, typename Period>
    SleepAwaiter SleepOnWorker(std::chrono::duration<Rep, Period> duration) {
        return {this, std::chrono::duration_cast<std::chrono::steady_clock::duration>(duration)};
    }

    template <typename R>
    struct WorkAwaiter {
        struct Outcome {
            std::optional<detail::Stored<R>> value;
            std::exception_ptr failure;
        };
        Time* time;
        std::function<R()> work;
        std::shared_ptr<Outcome> outcome = std::make_shared<Outcome>();

        bool await_ready() const noexcept { return false; }
        template <detail::TaskPromise P>
        void await_suspend(std::coroutine_handle<P> self) {
            auto chain = self.promise().chain;
            if (!time->OnMainThread()) detail::ThrowMisuse("RunOnWorker is awaited on the main thread");
            chain->SetInbox(time->_inbox);
            std::weak_ptr<detail::Inbox> inbox = time->_inbox;
            detail::RunOnPool(*time->_pool, [work = std::move(work), outcome = outcome, inbox, chain, self] {
                try {
                    if constexpr (std::is_void_v<R>) {
                        work();
                        outcome->value.emplace();
                    } else {
                        outcome->value.emplace(work());
                    }
                } catch (...) {
                    outcome->failure = std::current_exception();
                }
                if (auto main = inbox.lock()) main->Post([chain, self] { chain->Resume(self); });
            });
        }
        R await_resume() {
            if (outcome->failure) std::rethrow_exception(outcome->failure);
            if constexpr (!std::is_void_v<R>) return std::move(*outcome->value);
        }
    };
    /// Runs `work` on a worker thread and continues on the main thread with its result (or its
    /// exception). The task itself stays on the main thread; `work` must not touch the frame.
    template <typename F>
    auto RunOnWorker(F work) {
        using R = std::invoke_result_t<F&>;
        return WorkAwaiter<R>{this, std::function<R()>(std::move(work))};
    }

    // Streams
    /// One event after `seconds` of game time.
    Observable<Unit> Timer(double seconds) { return MakeTimer(seconds, 0, false).AsUnit(); }
    Observable<Unit> UnscaledTimer(double seconds) { return MakeTimer(seconds, 0, true).AsUnit(); }
    /// Events numbered from 0: the first after `firstSeconds`, then every `periodSeconds` of game
    /// time. A frame that spans several periods delivers each of them.
    Observable<std::int64_t> Timer(double firstSeconds, double periodSeconds) {
        return MakeTimer(firstSeconds, periodSeconds, false);
    }
    Observable<std::int64_t> Interval(double periodSeconds) {
        return MakeTimer(periodSeconds, periodSeconds, false);
    }
    Observable<std::int64_t> UnscaledInterval(double periodSeconds) {
        return MakeTimer(periodSeconds, periodSeconds, true);
    }
    /// One event per frame after the updates, starting with the next frame; carries the frame count.
    Observable<std::uint64_t> EveryFrame();

    /// Runs `run` once after this frame's updates and tasks, in the late-update phase.
    [[nodiscard]] Disposable AtEndOfFrame(std::function<void()> run);

    /// Waits that tasks await now, and the timer, interval and frame streams subscribed to now
    /// (end-of-frame calls included); a leak check compares them before and after.
    std::size_t PendingWaits() const;
    std::size_t LiveStreams() const;

private:
    friend double detail::StreamNow(const Time& time);

    struct StreamTimer {
        double next;
        double period;
        bool unscaled;
        bool everyFrame = false;
        std::uint64_t after = 0;
        std::int64_t count = 0;
        std::function<void(std::int64_t)> fire;
        bool alive = true;
    };
    struct FrameEnd {
        std::function<void()> run;
        bool alive = true;
    };

    bool Ready(const detail::Wait& wait) const;
    std::shared_ptr<detail::Wait> Register(detail::Wait wait, std::coroutine_handle<> handle,
                                           std::shared_ptr<detail::TaskCore> chain);
    void Hop(std::coroutine_handle<> handle, std::shared_ptr<detail::TaskCore> chain, bool toWorker);
    void Sleep(std::coroutine_handle<> handle, std::shared_ptr<detail::TaskCore> chain,
               std::chrono::steady_clock::duration duration);
    Observable<std::int64_t> MakeTimer(double first, double period, bool unscaled);
    Disposable AddTimer(std::shared_ptr<StreamTimer> timer);

    void RunFixedStep();
    void RunAsync();
    void RunFrameEnds();

    World& _world;
    engine::Clock& _clock;
    std::shared_ptr<detail::Inbox> _inbox = std::make_shared<detail::Inbox>();
    std::shared_ptr<detail::WorkerPool> _pool;
    std::vector<std::shared_ptr<detail::Wait>> _waits;
    std::vector<std::shared_ptr<StreamTimer>> _timers;
    std::vector<std::shared_ptr<FrameEnd>> _frameEnds;
    std::uint64_t _fixedSteps = 0;
    std::vector<Disposable> _hooks;
};

}  // namespace engine
