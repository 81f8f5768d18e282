#pragma once

// The crash reporter and its local stand-in.

#include "platform/ServiceRecorder.h"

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
};

/// Keeps reports in `services/crashes.jsonl` of the data folder: `{"log": TEXT}` for a log line and
/// `{"nonFatal": {"type": KIND, "message": TEXT}}` for a report. Safe from any thread.
class LocalCrashReporter final : public ICrashReporter {
public:
    explicit LocalCrashReporter(std::filesystem::path dataFolder,
                                std::size_t capBytes = ServiceRecorder::DefaultCapBytes);

    void Log(std::string_view message) override;
    void RecordNonFatal(std::string_view kind, std::string_view message) override;

    const std::filesystem::path& Path() const { return _recorder.Path(); }

private:
    ServiceRecorder _recorder;
};

}  // namespace platform
