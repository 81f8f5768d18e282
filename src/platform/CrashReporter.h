#pragma once

// The crash reporter and its local stand-in.

#include "platform/ServiceRecorder.h"

#include <exception>
#include <filesystem>
#include <string_view>

namespace platform {

/// Where unexpected states are reported for the developers to see: log lines that give the
/// context, and non-fatal reports of what went wrong.
class ICrashReporter {
public:
    virtual ~ICrashReporter() = default;
    /// Adds a line to the reporter's log, which goes with the next report.
    virtual void Log(std::string_view message) = 0;
    /// Records a non-fatal report: the kind of failure and its message.
    virtual void RecordNonFatal(std::string_view kind, std::string_view message) = 0;
    /// Names the player whom later reports concern: the backend account's id.
    virtual void SetUserId(std::string_view id) = 0;
    /// From now on an exception that nothing catches is recorded as a fatal report before the
    /// process ends.
    virtual void ReportUncaughtExceptionsAsFatal() = 0;
};

/// Keeps reports in `services/crashes.jsonl` of the data folder: `{"log": TEXT}` for a log line and
/// `{"nonFatal": {"type": KIND, "message": TEXT}}` for a report, `{"userId": ID}` when the player is
/// named, and `{"fatal": {"type": KIND, "message": TEXT}}` for an exception that ended the process.
/// Safe from any thread. One reporter at a time takes the uncaught exceptions; it gives them back
/// when it goes.
class LocalCrashReporter final : public ICrashReporter {
public:
    explicit LocalCrashReporter(std::filesystem::path dataFolder,
                                std::size_t capBytes = ServiceRecorder::DefaultCapBytes);
    ~LocalCrashReporter() override;
    LocalCrashReporter(const LocalCrashReporter&) = delete;
    LocalCrashReporter& operator=(const LocalCrashReporter&) = delete;

    void Log(std::string_view message) override;
    void RecordNonFatal(std::string_view kind, std::string_view message) override;
    void SetUserId(std::string_view id) override;
    void ReportUncaughtExceptionsAsFatal() override;
    /// Records the exception being handled, or a plain end when there is none, as fatal.
    void RecordFatal(std::exception_ptr exception);

    const std::filesystem::path& Path() const { return _recorder.Path(); }

private:
    ServiceRecorder _recorder;
};

}  // namespace platform
