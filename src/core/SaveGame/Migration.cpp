/*
 * Reads and prints dotted version numbers and uses them to decide which upgrade steps a saved JSON
 * text needs. `Migrate` parses the text, takes its version, runs the newer steps in list order on
 * the parsed copy and returns new text stamped with the running version. The caller's text is
 * never changed, so a step that throws leaves it as it was.
 */
#include "core/SaveGame/Migration.h"

#include "core/Development/CrashlyticsHelper.h"
#include "core/SaveGame/SaveJson.h"
#include "engine/base/Log.h"

#include <boost/core/demangle.hpp>

#include <algorithm>
#include <charconv>
#include <typeinfo>

namespace core {

std::optional<SaveVersion> SaveVersion::Parse(std::string_view text) {
    SaveVersion version;
    std::size_t count = 0;
    const char* at = text.data();
    const char* end = text.data() + text.size();
    while (true) {
        // This check runs at the start of each part, so it rejects an empty text, "1..2", a
        // trailing dot as in "1.", a sign and a fifth part. A number too large for its part fails
        // in `from_chars` below.
        if (count == version.parts.size() || at == end || *at < '0' || *at > '9') return std::nullopt;
        auto [next, error] = std::from_chars(at, end, version.parts[count]);
        if (error != std::errc{}) return std::nullopt;
        ++count;
        at = next;
        if (at == end) break;
        if (*at != '.') return std::nullopt;
        ++at;
    }
    if (count < 2) return std::nullopt;
    version.written = count;
    return version;
}

std::string SaveVersion::ToString() const {
    std::string text = std::to_string(parts[0]);
    // Prints at least two parts and at most four, whatever `written` holds.
    for (std::size_t i = 1; i < std::clamp<std::size_t>(written, 2, parts.size()); ++i)
        text += "." + std::to_string(parts[i]);
    return text;
}

namespace {

/// A step's class name without its namespaces, as the crash reports name it.
std::string StepName(const MigrateToVersion& step) {
    const std::string name = boost::core::demangle(typeid(step).name());
    const auto last = name.rfind("::");
    return last == std::string::npos ? name : name.substr(last + 2);
}

}  // namespace

namespace MigrationExecutor {

std::string Migrate(std::string_view json, std::string_view appVersion,
                    const std::vector<std::unique_ptr<MigrateToVersion>>& steps) {
    savejson::Json save = savejson::Parse(json);
    if (!save.is_object()) throw SaveLoadError("the save is not a JSON object");
    if (!save.contains("Version")) save["Version"] = DefaultVersion;
    const auto& versionMember = save["Version"];
    std::optional<SaveVersion> version;
    // The version is copied out here, so the steps may alter or move the "Version" member without
    // affecting the comparisons below.
    if (versionMember.is_string()) version = SaveVersion::Parse(versionMember.get<std::string>());
    if (!version) throw SaveLoadError("the save's version is not a version number");
    for (const auto& step : steps) {
        // `version` stays at the value the save came with. A save at 1.2 with steps 1.1, 1.2, 1.3
        // and 2.0 runs the last two.
        if (*version >= step->Version()) continue;
        try {
            step->Execute(save);
        } catch (const std::exception& error) {
            const std::string line = fmt::format("Migration failed from {} on {} with error: {}",
                                                 version->ToString(), StepName(*step), error.what());
            CrashlyticsHelper::Log(line);
            engine::log::Warning("{}", line);
            throw;
        }
        engine::log::Info("Migration to version {} was successful. Initial version: {}",
                          step->Version().ToString(), version->ToString());
    }
    // Stamped even when no step ran.
    save["Version"] = std::string(appVersion);
    return savejson::Dump(save);
}

}  // namespace MigrationExecutor

}  // namespace core
