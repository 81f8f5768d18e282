#pragma once

// Coroutine tasks that belong to an owner and end with it.

#include "engine/base/Lifetime.h"
#include "engine/scene/Component.h"

#include <condition_variable>
#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

namespace engine {

/// Where a task stands. A task that ends because its owner ended is `Cancelled`, as is one that
/// lets a `TaskCancelled` escape.
enum class TaskStatus { Pending, Succeeded, Failed, Cancelled };

/// What awaiting a cancelled task throws.
class TaskCancelled : public std::runtime_error {
public:
    TaskCancelled() : std::runtime_error("the task was cancelled") {}
};

template <typename T = void>
class Task;
template <typename T = void>
class SharedTask;
template <typename T = void>
class CompletionSource;

namespace detail {

/// Jobs handed to the main thread; the frame loop runs them in its task phase.
class Inbox {
public:
    Inbox() : _mainThread(std::this_thread::get_id()) {}
    bool OnMainThread() const { return std::this_thread::get_id() == _mainThread; }
    void Post(std::function<void()> job) {
        std::lock_guard lock(_mutex);
        _jobs.push_back(std::move(job));
    }
    void Drain() {
        std::vector<std::function<void()>> jobs;
        {
            std::lock_guard lock(_mutex);
            jobs.swap(_jobs);
        }
        for (auto& job : jobs) job();
    }

private:
    std::thread::id _mainThread;
    std::mutex _mutex;
    std::vector<std::function<void()>> _jobs;
};

class TaskCore;

/// A coroutine frame that is suspended on a task and is resumed when that task ends.
struct Waiter {
    std::coroutine_handle<> handle;
    std::shared_ptr<TaskCore> chain;
    bool alive = true;
};

/// The shared heart of a started task (or of a completion source): its status and outcome, who
/// waits for it, and, for a started task, control of its coroutine frames.
///
/// All frames of one started task (the task and the tasks it awaits, nested) form a chain that
/// runs on one thread at a time. Only `Resume` runs the chain, so it always knows whether the
/// chain is running; cancelling a running chain waits until it reaches its next wait (if it runs
/// on another thread) or lets it reach that wait first (if it cancels itself), and then destroys
/// the frames there; each frame undoes its locals and the task it awaits, innermost first.
class TaskCore : public std::enable_shared_from_this<TaskCore> {
public:
    explicit TaskCore(std::string owner, bool driven);
    TaskCore(const TaskCore&) = delete;
    TaskCore& operator=(const TaskCore&) = delete;
    virtual ~TaskCore();

    const std::string& Owner() const { return _owner; }
    TaskStatus Status() const;

    // The chain
    void SetFrame(std::coroutine_handle<> frame) { _frame = frame; }
    /// Runs the chain from `handle` until its next wait.
    void Resume(std::coroutine_handle<> handle);
    /// Cancels the task (see the class comment); a completion source just ends as cancelled.
    void Cancel();
    /// Runs `post` once the chain has suspended: how a chain hands itself to another thread.
    void Defer(std::function<void()> post);
    void SetInbox(const std::shared_ptr<Inbox>& inbox);
    bool OnMainThread() const;
    void PostToMain(std::function<void()> job);

    // The outcome
    /// Ends the task; false when it had already ended. Waiters resume at once, on this thread.
    bool Finish(TaskStatus status, std::exception_ptr failure);
    /// Registers a waiter; false when the task has already ended.
    bool AddWaiter(std::shared_ptr<Waiter> waiter);
    /// Throws the failure or the cancellation, if any; marks the outcome as seen.
    void Check();
    std::exception_ptr Failure();

private:
    void AfterRun(std::unique_lock<std::mutex>& lock);
    bool OnMainThreadLocked() const;

    mutable std::mutex _mutex;
    std::condition_variable _parked;
    std::string _owner;
    bool _driven;
    std::coroutine_handle<> _frame;
    bool _running = false;
    std::thread::id _runningThread;
    bool _cancelRequested = false;
    bool _cancelWaiting = false;
    std::function<void()> _deferred;
    std::weak_ptr<Inbox> _inbox;

    TaskStatus _status = TaskStatus::Pending;
    std::exception_ptr _failure;
    bool _observed = false;
    std::vector<std::shared_ptr<Waiter>> _waiters;
};

template <typename T>
using Stored = std::conditional_t<std::is_void_v<T>, std::monostate, T>;

template <typename T>
class ValueCore : public TaskCore {
public:
    using TaskCore::TaskCore;
    std::optional<Stored<T>> value;
};

/// What every frame of a chain knows: whom to continue when it ends, and its chain.
struct PromiseBase {
    std::coroutine_handle<> continuation;
    std::shared_ptr<TaskCore> chain;
    std::exception_ptr failure;

    std::suspend_always initial_suspend() noexcept { return {}; }
    void unhandled_exception() noexcept { failure = std::current_exception(); }
};

/// Engine waits are awaited only inside tasks, where they can reach the chain.
template <typename P>
concept TaskPromise = std::is_base_of_v<PromiseBase, P>;

struct ContinueParent {
    bool await_ready() noexcept { return false; }
    template <TaskPromise P>
    std::coroutine_handle<> await_suspend(std::coroutine_handle<P> self) noexcept {
        auto next = self.promise().continuation;
        return next ? next : std::noop_coroutine();
    }
    void await_resume() noexcept {}
};

template <typename T>
struct Promise : PromiseBase {
    std::optional<T> value;
    Task<T> get_return_object() noexcept;
    ContinueParent final_suspend() noexcept { return {}; }
    template <typename U>
    requires std::is_convertible_v<U&&, T>
    void return_value(U&& result) { value.emplace(std::forward<U>(result)); }
};

template <>
struct Promise<void> : PromiseBase {
    Task<void> get_return_object() noexcept;
    ContinueParent final_suspend() noexcept { return {}; }
    void return_void() noexcept {}
};

/// The outermost frame of a started task: runs the task, records its outcome back on the main
/// thread, and waits at its end for the chain to free it.
struct Driver {
    struct promise_type : PromiseBase {
        Driver get_return_object() noexcept {
            return Driver{std::coroutine_handle<promise_type>::from_promise(*this)};
        }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
    };
    std::coroutine_handle<promise_type> handle;
};

/// Continues on the main thread when the chain is elsewhere.
struct BackToMainThread {
    template <TaskPromise P>
    bool await_suspend(std::coroutine_handle<P> self) {
        auto chain = self.promise().chain;
        if (!chain || chain->OnMainThread()) return false;
        chain->Defer([chain, self] { chain->PostToMain([chain, self] { chain->Resume(self); }); });
        return true;
    }
    bool await_ready() const noexcept { return false; }
    void await_resume() const noexcept {}
};

/// The name of the owner of the chain the awaiting frame runs in. (Holds only a pointer: an
/// awaiter with members that need constructing trips a code-generation fault of GCC 12.)
struct OwnerName {
    const TaskCore* chain = nullptr;
    bool await_ready() const noexcept { return false; }
    template <TaskPromise P>
    bool await_suspend(std::coroutine_handle<P> self) noexcept {
        chain = self.promise().chain.get();
        return false;
    }
    std::string await_resume() const { return chain ? chain->Owner() : std::string("task"); }
};

/// Throws `std::logic_error`: the engine was used in a way that cannot work.
[[noreturn]] void ThrowMisuse(const char* what);

template <typename T>
Driver Drive(Task<T> task, ValueCore<T>* core) {
    std::exception_ptr failure;
    try {
        if constexpr (std::is_void_v<T>) {
            co_await std::move(task);
            core->value.emplace();
        } else {
            core->value.emplace(co_await std::move(task));
        }
    } catch (...) {
        failure = std::current_exception();
    }
    co_await BackToMainThread{};
    TaskStatus status = TaskStatus::Succeeded;
    if (failure) {
        status = TaskStatus::Failed;
        try {
            std::rethrow_exception(failure);
        } catch (const TaskCancelled&) {
            status = TaskStatus::Cancelled;
            failure = nullptr;
        } catch (...) {
        }
    }
    core->Finish(status, failure);
}

}  // namespace detail

/// A coroutine that the frame loop resumes: `co_await _time.Delay(2.0)` and the like inside it.
/// A task is lazy and has one user: either another task awaits it (`co_await Load()`, which runs
/// it as part of the awaiting task and gives its result or rethrows its failure) or it is started
/// on its own with an owner. Nothing starts without an owner: when the owner ends while the task
/// waits, the task is cancelled and its frames are destroyed, so the code after the wait never
/// runs and every local is undone.
///
/// Like any coroutine, a task keeps copies of its by-value arguments only; by-reference arguments
/// must outlive it, and so must `this` for a member coroutine (its owner's lifetime sees to that).
template <typename T>
class [[nodiscard]] Task {
public:
    using promise_type = detail::Promise<T>;

    Task() = default;
    explicit Task(std::coroutine_handle<promise_type> handle) : _handle(handle) {}
    Task(Task&& other) noexcept : _handle(std::exchange(other._handle, {})) {}
    Task& operator=(Task&& other) noexcept {
        if (this != &other) {
            if (_handle) _handle.destroy();
            _handle = std::exchange(other._handle, {});
        }
        return *this;
    }
    ~Task() {
        if (_handle) _handle.destroy();
    }

    /// Starts the task now, running it until its first wait. It is cancelled when `owner` ends;
    /// a failure that nobody awaits is logged with `ownerName`. The result can be awaited by
    /// any number of tasks, or ignored.
    SharedTask<T> Start(Lifetime& owner, std::string ownerName) &&;
    /// Starts the task owned by a component, named after its object.
    SharedTask<T> Start(Component& owner) &&;

    struct Awaiter {
        std::coroutine_handle<promise_type> child;
        bool await_ready() const {
            if (!child) detail::ThrowMisuse("awaited an empty task");
            return false;
        }
        template <detail::TaskPromise P>
        std::coroutine_handle<> await_suspend(std::coroutine_handle<P> parent) noexcept {
            child.promise().continuation = parent;
            child.promise().chain = parent.promise().chain;
            return child;
        }
        T await_resume() {
            auto& promise = child.promise();
            if (promise.failure) std::rethrow_exception(promise.failure);
            if constexpr (!std::is_void_v<T>) return std::move(*promise.value);
        }
    };
    Awaiter operator co_await() && noexcept { return Awaiter{_handle}; }
    Awaiter operator co_await() & noexcept { return Awaiter{_handle}; }

private:
    std::coroutine_handle<promise_type> _handle;
};

template <typename T>
Task<T> detail::Promise<T>::get_return_object() noexcept {
    return Task<T>(std::coroutine_handle<Promise<T>>::from_promise(*this));
}
inline Task<void> detail::Promise<void>::get_return_object() noexcept {
    return Task<void>(std::coroutine_handle<Promise<void>>::from_promise(*this));
}

namespace detail {
template <typename Core>
struct SharedAwaiter {
    std::shared_ptr<Core> core;
    std::shared_ptr<Waiter> waiter;

    SharedAwaiter(std::shared_ptr<Core> awaited) : core(std::move(awaited)) {}
    SharedAwaiter(SharedAwaiter&& other) noexcept = default;
    ~SharedAwaiter() {
        if (waiter) waiter->alive = false;
    }
    bool await_ready() const {
        if (!core) return true;
        return core->Status() != TaskStatus::Pending;
    }
    template <TaskPromise P>
    bool await_suspend(std::coroutine_handle<P> self) {
        auto chain = self.promise().chain;
        if (chain && !chain->OnMainThread()) ThrowMisuse("a task was awaited off the main thread");
        waiter = std::make_shared<Waiter>(Waiter{self, chain});
        return core->AddWaiter(waiter);
    }
};
}  // namespace detail

/// A started task, or the task of a completion source: copies share it, and any number of tasks
/// can await it (each gets the result, or the failure rethrown, or `TaskCancelled`). An empty one
/// counts as already succeeded. Await it on the main thread.
template <typename T>
class SharedTask {
public:
    SharedTask() = default;
    explicit SharedTask(std::shared_ptr<detail::ValueCore<T>> core) : _core(std::move(core)) {}

    TaskStatus Status() const { return _core ? _core->Status() : TaskStatus::Succeeded; }
    bool IsDone() const { return Status() != TaskStatus::Pending; }
    /// The failure of a failed task (and the failure counts as seen); null otherwise.
    std::exception_ptr Failure() const { return _core ? _core->Failure() : nullptr; }
    /// The result of a task that succeeded; throws for one that failed, was cancelled or is pending.
    const T& Result() const {
        if (!_core) detail::ThrowMisuse("the result of an empty task");
        _core->Check();
        if (!_core->value) detail::ThrowMisuse("the result of a pending task");
        return *_core->value;
    }
    /// Cancels the task; one that is running now stops at its next wait.
    void Cancel() const {
        if (_core) _core->Cancel();
    }

    struct Awaiter : detail::SharedAwaiter<detail::ValueCore<T>> {
        T await_resume() {
            this->core->Check();
            return *this->core->value;
        }
    };
    Awaiter operator co_await() const { return Awaiter{{_core}}; }

    const std::shared_ptr<detail::ValueCore<T>>& Core() const { return _core; }

private:
    std::shared_ptr<detail::ValueCore<T>> _core;
};

template <>
class SharedTask<void> {
public:
    SharedTask() = default;
    explicit SharedTask(std::shared_ptr<detail::TaskCore> core) : _core(std::move(core)) {}
    /// Any shared task, with its result ignored.
    template <typename U>
    SharedTask(const SharedTask<U>& other) : _core(other.Core()) {}

    TaskStatus Status() const { return _core ? _core->Status() : TaskStatus::Succeeded; }
    bool IsDone() const { return Status() != TaskStatus::Pending; }
    std::exception_ptr Failure() const { return _core ? _core->Failure() : nullptr; }
    /// Returns for a task that succeeded; throws for one that failed, was cancelled or is pending.
    void Result() const {
        if (!_core) return;
        _core->Check();
        if (_core->Status() == TaskStatus::Pending) detail::ThrowMisuse("the result of a pending task");
    }
    void Cancel() const {
        if (_core) _core->Cancel();
    }

    struct Awaiter : detail::SharedAwaiter<detail::TaskCore> {
        void await_resume() {
            if (this->core) this->core->Check();
        }
    };
    Awaiter operator co_await() const { return Awaiter{{_core}}; }

    const std::shared_ptr<detail::TaskCore>& Core() const { return _core; }

private:
    std::shared_ptr<detail::TaskCore> _core;
};

/// A task that code outside coroutines completes: a popup's accept button, a platform callback.
/// Main thread only. Completing it resumes its waiters at once; it completes at most once.
template <typename T>
class CompletionSource {
public:
    explicit CompletionSource(std::string owner = "completion source")
        : _core(std::make_shared<detail::ValueCore<T>>(std::move(owner), false)) {}

    SharedTask<T> Task() const { return SharedTask<T>(_core); }

    bool SetResult(detail::Stored<T> value = {}) {
        if (_core->Status() != TaskStatus::Pending) return false;
        _core->value.emplace(std::move(value));
        return _core->Finish(TaskStatus::Succeeded, nullptr);
    }
    bool SetFailure(std::exception_ptr failure) { return _core->Finish(TaskStatus::Failed, failure); }
    bool SetCancelled() { return _core->Finish(TaskStatus::Cancelled, nullptr); }

private:
    std::shared_ptr<detail::ValueCore<T>> _core;
};

template <typename T>
SharedTask<T> Task<T>::Start(Lifetime& owner, std::string ownerName) && {
    auto core = std::make_shared<detail::ValueCore<T>>(std::move(ownerName), true);
    if (!_handle) {
        core->value.emplace();
        core->Finish(TaskStatus::Succeeded, nullptr);
        if constexpr (std::is_void_v<T>) {
            return SharedTask<T>(std::static_pointer_cast<detail::TaskCore>(core));
        } else {
            return SharedTask<T>(core);
        }
    }
    auto driver = detail::Drive<T>(std::move(*this), core.get());
    driver.handle.promise().chain = core;
    core->SetFrame(driver.handle);
    std::weak_ptr<detail::TaskCore> weak = core;
    owner.Add(Disposable(
        [weak] {
            if (auto locked = weak.lock()) locked->Cancel();
        },
        [weak] {
            auto locked = weak.lock();
            return !locked || locked->Status() != TaskStatus::Pending;
        }));
    core->Resume(driver.handle);
    if constexpr (std::is_void_v<T>) {
        return SharedTask<T>(std::static_pointer_cast<detail::TaskCore>(core));
    } else {
        return SharedTask<T>(core);
    }
}

/// Waits for every task, then rethrows the first failure in list order, if any. The tasks run
/// side by side as part of the awaiting task, and end with it.
Task<> WhenAll(std::vector<Task<>> tasks);
Task<> WhenAll(std::vector<SharedTask<>> tasks);

template <typename T>
SharedTask<T> Task<T>::Start(Component& owner) && {
    return std::move(*this).Start(owner.Lifetime(), owner.DebugName());
}
}  // namespace engine
