#include "platform/CrashReporter.h"

#include <boost/core/demangle.hpp>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <mutex>
#include <typeinfo>

namespace platform {
namespace {

// The reporter that takes uncaught exceptions, and the handler it took over from.
std::mutex fatalMutex;
LocalCrashReporter* fatalReporter = nullptr;
std::terminate_handler previousHandler = nullptr;

[[noreturn]] void RecordAndEnd() noexcept {
    std::terminate_handler next = nullptr;
    {
        std::lock_guard lock(fatalMutex);
        if (fatalReporter) fatalReporter->RecordFatal(std::current_exception());
        next = previousHandler;
    }
    if (next) next();
    std::abort();
}

// Text that is not valid UTF-8 is kept with its faulty bytes replaced, so a report is never lost.
std::string Line(const nlohmann::json& object) {
    return object.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace

LocalCrashReporter::LocalCrashReporter(std::filesystem::path dataFolder, std::size_t capBytes)
    : _recorder(std::move(dataFolder), "crashes", capBytes) {}

LocalCrashReporter::~LocalCrashReporter() {
    std::lock_guard lock(fatalMutex);
    if (fatalReporter != this) return;
    fatalReporter = nullptr;
    std::set_terminate(previousHandler);
    previousHandler = nullptr;
}

void LocalCrashReporter::Log(std::string_view message) {
    _recorder.Record(Line({{"log", std::string(message)}}));
}

void LocalCrashReporter::RecordNonFatal(std::string_view kind, std::string_view message) {
    _recorder.Record(Line({{"nonFatal", {{"type", std::string(kind)}, {"message", std::string(message)}}}}));
}

void LocalCrashReporter::SetUserId(std::string_view id) {
    _recorder.Record(Line({{"userId", std::string(id)}}));
}

void LocalCrashReporter::ReportUncaughtExceptionsAsFatal() {
    std::lock_guard lock(fatalMutex);
    if (fatalReporter == this) return;
    // A reporter that held them before hands them over; the handler before both stays the last.
    if (!fatalReporter) previousHandler = std::set_terminate(&RecordAndEnd);
    fatalReporter = this;
}

void LocalCrashReporter::RecordFatal(std::exception_ptr exception) {
    std::string type = "terminate", message;
    if (exception) {
        try {
            std::rethrow_exception(exception);
        } catch (const std::exception& error) {
            type = boost::core::demangle(typeid(error).name());
            message = error.what();
        } catch (...) {
            type = "unknown exception";
        }
    }
    _recorder.Record(Line({{"fatal", {{"type", type}, {"message", message}}}}));
}

}  // namespace platform
