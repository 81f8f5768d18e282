#pragma once

// Reporting states that should not happen, to the log and the crash reporter.

#include <concepts>
#include <exception>
#include <string>
#include <string_view>

namespace platform {
class ICrashReporter;
}

/// How framework code reports a state that should not happen: an error line in the log, the same
/// line in the crash reporter's log, and a non-fatal crash report. Without a reporter (before the
/// composition root hands one over, and in tests) only the log line is written.
namespace core::CrashlyticsHelper {

/// The reporter to use, or null for none. The composition root sets it and clears it at the end.
void Use(platform::ICrashReporter* reporter);

/// Adds `message` to the crash reporter's log alone: context that goes with its next report.
void Log(std::string_view message);
/// Reports `message` as a general failure.
void LogException(std::string_view message);
/// Reports `exception` itself, by its message and its type.
void LogException(const std::exception& exception);
/// Reports the exception that `E(message)` makes.
template <std::derived_from<std::exception> E>
void LogException(std::string_view message) {
    LogException(E(std::string(message)));
}

}  // namespace core::CrashlyticsHelper
