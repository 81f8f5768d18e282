/*
 * Turns the save file into migrated text for the service template and reports saves that fail to
 * load. Reading and migration are chained here, so the caller gets either a current text or a
 * reason, and that reason is what the logging functions take.
 */
#include "core/SaveGame/SaveGameService.h"

#include "core/Development/CrashlyticsHelper.h"
#include "core/SaveGame/Migration.h"
#include "core/SaveGame/SaveJson.h"

namespace core {

std::string MigrateSaveText(std::string_view json, std::string_view appVersion) {
    return MigrationExecutor::Migrate(json, appVersion);
}

LoadedText ReadSaveText(SaveGameIO& io) {
    auto read = io.ReadJsonFromDisk();
    switch (read.kind) {
        case SaveGameIO::ReadResult::Kind::Missing:
            return {};
        case SaveGameIO::ReadResult::Kind::Unreadable:
            return {std::nullopt, true, std::move(read.error)};
        case SaveGameIO::ReadResult::Kind::Read:
            break;
    }
    // A text that decodes but cannot be migrated is reported like an unreadable file, so its bytes
    // are set aside as well.
    try {
        return {MigrateSaveText(read.json, io.Environment().version), false, {}};
    } catch (const std::exception& error) {
        return {std::nullopt, true, error.what()};
    }
}

// Has to run before the new record is first written, since that write replaces the file being
// copied.
void KeepUnreadableSave(SaveGameIO& io, std::string_view why) {
    const auto kept = io.KeepUnreadable();
    if (kept)
        engine::log::Error(
            "Failed to load local save game: {}; starting a new save, the old file is kept as {}", why,
            *kept);
    else
        engine::log::Error(
            "Failed to load local save game: {}; starting a new save, the old file could not be kept", why);
}

void ReportUnloadableSave(std::string_view why) {
    CrashlyticsHelper::Log(fmt::format("Failed to load local save game: {}", why));
}

std::string RedactSaveText(std::string_view json, const std::vector<std::string>& pointers) {
    return savejson::Redact(json, pointers);
}

}  // namespace core
