#pragma once

// The worker thread that writes the save in the background.

#include "core/SaveGame/SaveGameIO.h"
#include "engine/base/Lifetime.h"

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace core {

/// The save's worker thread and its counters, the part of the save service that does not depend on
/// the record.
///
/// The main thread counts each applied command and, when a write is asked for while commands are
/// pending, serialises the record itself and hands the text over: the worker never reads the
/// record, so a write can never hold half of a command, whatever the main thread does meanwhile.
/// The worker polls every `poll`: several requests within one poll cost one write of the newest
/// text. A write that fails is logged and retried every `retry` until one succeeds or a newer text
/// replaces it. The lock covers only the counters and the hand-over.
class SaveWriteLoop {
public:
    struct Timing {
        std::chrono::milliseconds poll{100};
        std::chrono::milliseconds retry{1000};
    };

    SaveWriteLoop(SaveGameIO& io, std::vector<std::string> hiddenFromLog, Timing timing);
    ~SaveWriteLoop();
    SaveWriteLoop(const SaveWriteLoop&) = delete;
    SaveWriteLoop& operator=(const SaveWriteLoop&) = delete;

    void Start();

    /// One more command applied (main thread).
    void CountApplied();
    /// A write request (main thread). When commands are pending, `serialize` is called at once, on
    /// this thread, and its text is written by the worker; otherwise the request is dropped.
    void Request(const std::function<std::string()>& serialize);

    /// Applied commands not yet covered by a finished write.
    std::int32_t BatchCount() const;
    /// The text of the last successful write; empty before the first.
    std::string LastJson() const;

    /// Ends the worker. With `finishRequested` a text already handed over is written first (one
    /// more attempt when the last one failed); without, it is dropped. Nothing is written after.
    void Stop(bool finishRequested);
    /// Starts the worker again after a `Stop` whose reason fell through (a save from elsewhere
    /// that could not be written); what is pending goes with the next request.
    void Resume();
    bool Stopped() const;

    /// Called on the worker thread after each successful write, with the text written. A handler
    /// removed while a write finishes may be called once more.
    engine::Disposable OnSaved(std::function<void(const std::string&)> handler);

private:
    struct Snapshot {
        std::string json;
        std::uint64_t covered = 0;  // applied commands the text holds
    };

    void Run();
    bool Write(const Snapshot& snapshot);

    SaveGameIO& _io;
    std::vector<std::string> _hiddenFromLog;
    Timing _timing;

    mutable std::mutex _lock;
    std::condition_variable _wake;
    std::uint64_t _applied = 0;
    std::uint64_t _written = 0;
    std::optional<Snapshot> _snapshot;
    std::string _lastJson;
    bool _stopping = false;
    bool _finishRequested = false;
    bool _stopped = false;

    // Held while listeners run, so ending a subscription waits for a call under way: a listener
    // is never called once its subscription has ended. Recursive, so a listener may end its own.
    struct Handlers {
        std::recursive_mutex lock;
        std::vector<std::shared_ptr<std::function<void(const std::string&)>>> list;
    };
    std::shared_ptr<Handlers> _handlers = std::make_shared<Handlers>();  // subscriptions may outlive the loop

    std::thread _worker;
};

}  // namespace core
