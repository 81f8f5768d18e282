/*
 * Sends each reported failure to the engine log first and then, if a reporter is set, to the crash
 * reporter, through one shared, unowned pointer that Use replaces.
 */
#include "core/Development/CrashlyticsHelper.h"

#include "engine/base/Log.h"
#include "platform/CrashReporter.h"

#include <boost/core/demangle.hpp>

#include <typeinfo>

namespace core::CrashlyticsHelper {
namespace {

platform::ICrashReporter* crashReporter = nullptr;

void Report(std::string_view kind, std::string_view message) {
    engine::log::Error("{}", message);
    if (!crashReporter) return;
    crashReporter->Log(message);
    crashReporter->RecordNonFatal(kind, message);
}

}  // namespace

void Use(platform::ICrashReporter* reporter) { crashReporter = reporter; }

void Log(std::string_view message) {
    if (crashReporter) crashReporter->Log(message);
}

void LogException(std::string_view message) { Report("std::exception", message); }

void LogException(const std::exception& exception) {
    // typeid gives the dynamic type, so a std::runtime_error passed as std::exception is reported
    // as "std::runtime_error".
    Report(boost::core::demangle(typeid(exception).name()), exception.what());
}

}  // namespace core::CrashlyticsHelper
