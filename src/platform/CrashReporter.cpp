#include "platform/CrashReporter.h"

#include <nlohmann/json.hpp>

namespace platform {
namespace {

// Text that is not valid UTF-8 is kept with its faulty bytes replaced, so a report is never lost.
std::string Line(const nlohmann::json& object) {
    return object.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace

LocalCrashReporter::LocalCrashReporter(std::filesystem::path dataFolder, std::size_t capBytes)
    : _recorder(std::move(dataFolder), "crashes", capBytes) {}

void LocalCrashReporter::Log(std::string_view message) {
    _recorder.Record(Line({{"log", std::string(message)}}));
}

void LocalCrashReporter::RecordNonFatal(std::string_view kind, std::string_view message) {
    _recorder.Record(Line({{"nonFatal", {{"type", std::string(kind)}, {"message", std::string(message)}}}}));
}

void LocalCrashReporter::SetUserId(std::string_view id) {
    _recorder.Record(Line({{"userId", std::string(id)}}));
}

}  // namespace platform
