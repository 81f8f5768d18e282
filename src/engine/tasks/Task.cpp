/*
 * Runs a coroutine task behind one mutex: `Resume` runs it to its next wait, `AfterRun` settles
 * what was asked for meanwhile, and `Cancel` and `Finish` end it. The status leaves Pending once,
 * in `Finish`, which then resumes the waiters. Frames are destroyed and other code is called with
 * the mutex released, since either may come back to the same task. `WhenAll` builds on such tasks
 * to wait for several.
 */
#include "engine/tasks/Task.h"

#include "engine/base/Log.h"

namespace engine {
namespace detail {

void ThrowMisuse(const char* what) { throw std::logic_error(what); }

TaskCore::TaskCore(std::string owner, bool driven) : _owner(std::move(owner)), _driven(driven) {}

TaskCore::~TaskCore() {
    if (_status != TaskStatus::Failed || _observed || !_failure) return;
    try {
        // Rethrown only to get at the message; both handlers keep it from leaving the destructor.
        std::rethrow_exception(_failure);
    } catch (const std::exception& error) {
        log::Error("[{}] A task failed and nobody awaited it: {}", _owner, error.what());
    } catch (...) {
        log::Error("[{}] A task failed and nobody awaited it", _owner);
    }
}

TaskStatus TaskCore::Status() const {
    std::lock_guard lock(_mutex);
    return _status;
}

void TaskCore::SetInbox(const std::shared_ptr<Inbox>& inbox) {
    std::lock_guard lock(_mutex);
    _inbox = inbox;
}

// The caller holds `_mutex`, which cannot be locked twice by one thread. A task whose inbox is
// gone counts as being on the main thread.
bool TaskCore::OnMainThreadLocked() const {
    auto inbox = _inbox.lock();
    return !inbox || inbox->OnMainThread();
}

bool TaskCore::OnMainThread() const {
    std::lock_guard lock(_mutex);
    return OnMainThreadLocked();
}

void TaskCore::PostToMain(std::function<void()> job) {
    std::shared_ptr<Inbox> inbox;
    {
        // Only the lookup is locked: a job run in place may be a `Cancel`, which takes this same
        // mutex.
        std::lock_guard lock(_mutex);
        inbox = _inbox.lock();
    }
    // Without a frame loop to return to (it has ended), the job runs where it is.
    if (inbox)
        inbox->Post(std::move(job));
    else
        job();
}

void TaskCore::Defer(std::function<void()> post) {
    std::lock_guard lock(_mutex);
    // Kept until `AfterRun` has cleared `_running`. Posted at once, the resumption could arrive
    // while the task still ran, and `Resume` would drop it.
    _deferred = std::move(post);
}

void TaskCore::Resume(std::coroutine_handle<> handle) {
    // Keeps the core alive through the run, which may let go of the last other reference.
    auto self = shared_from_this();
    std::unique_lock lock(_mutex);
    if (!_frame) return;
    if (_running) {
        lock.unlock();
        log::Error("[{}] A task was resumed while it ran; the resumption is dropped", _owner);
        return;
    }
    _running = true;
    _runningThread = std::this_thread::get_id();
    // With a cancel already requested the coroutine is not entered again; `AfterRun` goes on with
    // ending it.
    if (!_cancelRequested) {
        lock.unlock();
        handle.resume();
        lock.lock();
    }
    AfterRun(lock);
}

void TaskCore::AfterRun(std::unique_lock<std::mutex>& lock) {
    _running = false;
    std::coroutine_handle<> finished, doomed;
    // What to do is decided under the lock and done after it. A finished or cancelled task loses
    // its post, which would resume a frame that is gone.
    std::function<void()> post = std::exchange(_deferred, nullptr);
    bool cancelOnMain = false;
    if (_frame && _frame.done()) {
        finished = std::exchange(_frame, {});
        post = nullptr;
    } else if (_cancelRequested && _frame) {
        post = nullptr;
        if (_cancelWaiting) {
            // The canceller is waiting for this moment and destroys the frames itself.
        } else if (OnMainThreadLocked()) {
            doomed = std::exchange(_frame, {});
        } else {
            // A worker does not destroy the frame, whose locals may belong to the main thread; it
            // sends the cancel there.
            cancelOnMain = true;
        }
    }
    lock.unlock();
    _parked.notify_all();
    if (finished) finished.destroy();
    if (doomed) {
        doomed.destroy();
        Finish(TaskStatus::Cancelled, nullptr);
    }
    if (cancelOnMain) {
        auto self = shared_from_this();
        PostToMain([self] { self->Cancel(); });
    }
    // Last, because the task may be running again on another thread as soon as this is posted.
    if (post) post();
}

void TaskCore::Cancel() {
    auto self = shared_from_this();
    std::unique_lock lock(_mutex);
    if (_status != TaskStatus::Pending) return;
    // A task that is not driven has no coroutine to stop, so settling its status is enough.
    if (!_driven) {
        lock.unlock();
        Finish(TaskStatus::Cancelled, nullptr);
        return;
    }
    if (!_frame) return;
    _cancelRequested = true;
    if (_running) {
        // A task that ends its own owner stops at its next wait.
        if (_runningThread == std::this_thread::get_id()) return;
        // One that runs on a worker is waited for, so its owner never goes from under it.
        _cancelWaiting = true;
        _parked.wait(lock, [this] { return !_running; });
        _cancelWaiting = false;
        // The task may have finished during the wait, and then `AfterRun` has already taken the
        // frame.
        if (!_frame) return;
    }
    // Taken under the lock, so that only one side ever destroys it.
    auto doomed = std::exchange(_frame, {});
    lock.unlock();
    doomed.destroy();
    Finish(TaskStatus::Cancelled, nullptr);
}

bool TaskCore::Finish(TaskStatus status, std::exception_ptr failure) {
    std::vector<std::shared_ptr<Waiter>> waiters;
    {
        std::lock_guard lock(_mutex);
        // The first outcome wins; a later one changes nothing and gets false.
        if (_status != TaskStatus::Pending) return false;
        _status = status;
        _failure = std::move(failure);
        waiters.swap(_waiters);
    }
    for (auto& waiter : waiters)
        if (waiter->alive && waiter->chain) waiter->chain->Resume(waiter->handle);
    return true;
}

bool TaskCore::AddWaiter(std::shared_ptr<Waiter> waiter) {
    std::lock_guard lock(_mutex);
    // False means the task is already settled and will not resume this waiter. Testing and adding
    // under one lock leaves no gap for `Finish` to slip through.
    if (_status != TaskStatus::Pending) return false;
    std::erase_if(_waiters, [](auto& existing) { return !existing->alive; });
    _waiters.push_back(std::move(waiter));
    return true;
}

void TaskCore::Check() {
    std::exception_ptr failure;
    TaskStatus status;
    {
        std::lock_guard lock(_mutex);
        // Counts as observed even when nothing failed, which silences the destructor's log. A
        // pending task passes without throwing.
        _observed = true;
        status = _status;
        failure = _failure;
    }
    if (status == TaskStatus::Failed && failure) std::rethrow_exception(failure);
    if (status == TaskStatus::Cancelled) throw TaskCancelled();
}

std::exception_ptr TaskCore::Failure() {
    std::lock_guard lock(_mutex);
    _observed = true;
    return _failure;
}

}  // namespace detail

Task<> WhenAll(std::vector<SharedTask<>> tasks) {
    std::exception_ptr first;
    for (auto& task : tasks) {
        try {
            co_await task;
        } catch (...) {
            // A failure does not end the wait for the others. The one kept is first in the list,
            // not in time: if the third task fails at once and the first later, the first's is
            // rethrown.
            if (!first) first = std::current_exception();
        }
    }
    if (first) std::rethrow_exception(first);
}

Task<> WhenAll(std::vector<Task<>> tasks) {
    Lifetime children;  // ends with this frame, so a cancelled wait takes the children along
    const std::string owner = co_await detail::OwnerName{};
    std::vector<SharedTask<>> started;
    // All are started before any is awaited, so they run side by side, under the owner name of the
    // waiting task.
    for (auto& task : tasks) started.push_back(std::move(task).Start(children, owner));
    co_await WhenAll(std::move(started));
}

}  // namespace engine
