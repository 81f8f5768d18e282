/*
 * Writes save texts on a worker thread while the caller goes on applying commands. `Request`
 * stores a text with the number of commands it covers; `Run` takes that snapshot, writes it with
 * the lock released and raises `_written` to the covered number, so `_applied` minus `_written` is
 * what is still unsaved. `_lock` guards counters, snapshot and stop flags; the handler list has
 * its own lock. `Resume` has an effect only after a `Stop` that ran to its end.
 */
#include "core/SaveGame/SaveWriteLoop.h"

#include "core/SaveGame/SaveJson.h"
#include "engine/base/Log.h"

#include <algorithm>

namespace core {

SaveWriteLoop::SaveWriteLoop(SaveGameIO& io, std::vector<std::string> hiddenFromLog, Timing timing)
    : _io(io), _hiddenFromLog(std::move(hiddenFromLog)), _timing(timing) {}

SaveWriteLoop::~SaveWriteLoop() { Stop(true); }

void SaveWriteLoop::Start() {
    std::lock_guard lock(_lock);
    if (_worker.joinable() || _stopping) return;
    _worker = std::thread([this] { Run(); });
}

void SaveWriteLoop::CountApplied() {
    std::lock_guard lock(_lock);
    ++_applied;
}

// With 5 commands applied and 3 written, the text is stored as covering 5; a sixth command applied
// during its write leaves `BatchCount` at 1. `serialize` runs without the lock, so it does not
// hold up the worker.
void SaveWriteLoop::Request(const std::function<std::string()>& serialize) {
    std::uint64_t covered;
    {
        std::lock_guard lock(_lock);
        if (_stopping || _applied == _written) return;  // nothing pending: the request is dropped
        covered = _applied;
    }
    // Commands are applied on this thread only, so `covered` still counts what the text holds.
    std::string json = serialize();
    std::lock_guard lock(_lock);
    if (_stopping) return;
    if (!_snapshot || _snapshot->covered <= covered) _snapshot = Snapshot{std::move(json), covered};
}

std::int32_t SaveWriteLoop::BatchCount() const {
    std::lock_guard lock(_lock);
    return static_cast<std::int32_t>(_applied - _written);
}

std::string SaveWriteLoop::LastJson() const {
    std::lock_guard lock(_lock);
    return _lastJson;
}

void SaveWriteLoop::Stop(bool finishRequested) {
    {
        std::lock_guard lock(_lock);
        if (_stopped) return;
        if (!_stopping) {
            _stopping = true;
            _finishRequested = finishRequested;
        }
        if (!finishRequested) _snapshot.reset();
    }
    _wake.notify_all();
    // Joined without holding `_lock`, because `Run` needs it to leave its wait.
    if (_worker.joinable()) {
        _worker.join();
    } else if (finishRequested) {  // never started: what was asked for is still written
        std::optional<Snapshot> last;
        {
            std::lock_guard lock(_lock);
            last = std::exchange(_snapshot, std::nullopt);
        }
        if (last) Write(*last);
    }
    std::lock_guard lock(_lock);
    _stopped = true;
}

void SaveWriteLoop::Resume() {
    std::lock_guard lock(_lock);
    if (!_stopped) return;
    _stopping = false;
    _finishRequested = false;
    _stopped = false;
    // `_stopped` is set only after the join, so `_worker` is not joinable here; assigning over a
    // joinable thread would terminate the process.
    _worker = std::thread([this] { Run(); });
}

// True as soon as `Stop` has begun, even while a last write is still running.
bool SaveWriteLoop::Stopped() const {
    std::lock_guard lock(_lock);
    return _stopping;
}

engine::Disposable SaveWriteLoop::OnSaved(std::function<void(const std::string&)> handler) {
    auto entry = std::make_shared<std::function<void(const std::string&)>>(std::move(handler));
    std::lock_guard lock(_handlers->lock);
    _handlers->list.push_back(entry);
    return engine::Disposable([weak = std::weak_ptr<Handlers>(_handlers), entry] {
        if (auto handlers = weak.lock()) {
            std::lock_guard lock(handlers->lock);
            std::erase(handlers->list, entry);
        }
    });
}

void SaveWriteLoop::Run() {
    std::unique_lock lock(_lock);
    bool lastFailed = false;
    while (true) {
        // Only a stop cuts the wait short: `Request` does not notify, so a new text waits for the
        // interval to run out.
        _wake.wait_for(lock, lastFailed ? _timing.retry : _timing.poll, [this] { return _stopping; });
        if (_stopping && !(_finishRequested && _snapshot)) break;
        if (!_snapshot) continue;
        // Emptying the slot before unlocking lets `Request` leave a newer text there during the
        // write.
        Snapshot snapshot = std::move(*_snapshot);
        _snapshot.reset();
        // Read before unlocking: if `Stop(true)` arrives during this write and the write fails,
        // the text goes round once more as the final attempt.
        const bool finalAttempt = _stopping;
        lock.unlock();
        const bool written = Write(snapshot);
        lock.lock();
        if (written) {
            _written = std::max(_written, snapshot.covered);
            _lastJson = snapshot.json;
            lastFailed = false;
        } else {
            if (!_snapshot) _snapshot = std::move(snapshot);  // tried again, unless a newer text came
            lastFailed = true;
        }
        if (finalAttempt) {
            if (!written) engine::log::Error("Quitting with changes that could not be saved");
            break;
        }
        if (written) {
            // `_lock` is not recursive, so it must be free for listeners that call methods such as
            // `BatchCount`.
            lock.unlock();
            std::lock_guard handlersLock(_handlers->lock);
            // Iterating over a copy keeps the loop valid when a listener adds or ends
            // subscriptions.
            const auto handlers = _handlers->list;
            for (const auto& handler : handlers) {
                if (std::find(_handlers->list.begin(), _handlers->list.end(), handler) ==
                    _handlers->list.end())
                    continue;  // ended by an earlier listener of this call
                try {
                    (*handler)(snapshot.json);
                } catch (const std::exception& error) {
                    engine::log::Error("A listener of the save failed: {}", error.what());
                }
            }
            // The handlers' lock is still held here, so code that holds `_lock` must not take that
            // one.
            lock.lock();
        }
    }
}

bool SaveWriteLoop::Write(const Snapshot& snapshot) {
    engine::log::Info("Saving game");
    const auto start = std::chrono::steady_clock::now();
    try {
        _io.WriteJson(snapshot.json);
    } catch (const std::exception& error) {
        engine::log::Error("Failed to save game: {}", error.what());
        return false;
    }
    const auto elapsed =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
    engine::log::Info("Game saved in {}ms; json: {}", elapsed.count(),
                      savejson::Redact(snapshot.json, _hiddenFromLog));
    return true;
}

}  // namespace core
