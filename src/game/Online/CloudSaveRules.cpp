/*
 * Turns a save's description into JSON and back, orders version texts, and settles which copy of a
 * save wins. A `CloudSaveMetadata` is built from the live record, from a written save text or from
 * the cloud's JSON, and travels inside `ConflictSolverData`. `ConflictSolver::Resolve` offers that
 * data to an ordered list of stateless rules, and the first match acts through
 * `IConflictResolution`. The rule for a missing cloud meta must run first, because the later ones
 * dereference `CloudMeta` without testing it.
 */
#include "game/Online/CloudSaveRules.h"

#include "core/Popups/IPopupService.h"
#include "engine/base/Log.h"

#include <nlohmann/json.hpp>

#include <charconv>
#include <cstdio>
#include <ctime>
#include <stdexcept>

namespace game {

namespace {

// The offset is looked up for the given moment, not as a fixed zone value, so it follows daylight
// saving. `tm_gmtoff` counts seconds east of UTC: 19800 becomes 330 minutes. `localtime_r` fills a
// local buffer, so calls from different threads do not share a result.
std::int32_t LocalUtcOffsetMinutes(std::chrono::system_clock::time_point at) {
    const std::time_t seconds = std::chrono::system_clock::to_time_t(at);
    std::tm local{};
    localtime_r(&seconds, &local);
    return static_cast<std::int32_t>(local.tm_gmtoff / 60);
}

// Splits at dots and reads each part as a whole unsigned number: "1.10.3" gives {1, 10, 3}.
// Numbers rather than text make 1.10 newer than 1.9.
std::vector<std::uint64_t> ParseVersion(std::string_view text) {
    std::vector<std::uint64_t> parts;
    std::size_t at = 0;
    while (true) {
        const std::size_t dot = text.find('.', at);
        const std::string_view part =
            text.substr(at, dot == std::string_view::npos ? std::string_view::npos : dot - at);
        std::uint64_t value = 0;
        const auto [end, error] = std::from_chars(part.data(), part.data() + part.size(), value);
        // The end check refuses trailing characters as in "1.2b", the empty check refuses "1..2"
        // and "1.2.", and `error` also covers a number too large for 64 bits.
        if (part.empty() || error != std::errc() || end != part.data() + part.size())
            throw std::invalid_argument("not a version: \"" + std::string(text) + "\"");
        parts.push_back(value);
        if (dot == std::string_view::npos) break;
        at = dot + 1;
    }
    if (parts.size() < 2 || parts.size() > 4)
        throw std::invalid_argument("not a version: \"" + std::string(text) + "\"");
    return parts;
}

// Reads a date and time, an optional fraction and an optional offset, and returns the moment in
// UTC. With no suffix or with `Z` the time counts as UTC and `offset` is 0.
std::optional<std::chrono::system_clock::time_point> ParseIsoTime(const std::string& text,
                                                                  std::int32_t& offset) {
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0, consumed = 0;
    // `%n` stores how many characters were read and is not counted in the result, so six means
    // that all the fields matched.
    if (std::sscanf(text.c_str(), "%4d-%2d-%2dT%2d:%2d:%2d%n", &year, &month, &day, &hour, &minute, &second,
                    &consumed) != 6)
        return std::nullopt;
    std::size_t at = static_cast<std::size_t>(consumed);
    std::chrono::nanoseconds fraction{0};
    if (at < text.size() && text[at] == '.') {
        ++at;
        // Builds nanoseconds digit by digit: ".25" adds 2 * 100000000 and 5 * 10000000, giving
        // 250000000. After nine digits `scale` is 1, and further digits are stepped over without
        // being added.
        long long digits = 0, scale = 1'000'000'000;
        while (at < text.size() && std::isdigit(static_cast<unsigned char>(text[at]))) {
            if (scale > 1) {
                scale /= 10;
                digits += (text[at] - '0') * scale;
            }
            ++at;
        }
        fraction = std::chrono::nanoseconds(digits);
    }
    offset = 0;
    if (at < text.size() && (text[at] == '+' || text[at] == '-')) {
        int hours = 0, minutes = 0;
        if (std::sscanf(text.c_str() + at + 1, "%2d:%2d", &hours, &minutes) != 2) return std::nullopt;
        // The sign covers hours and minutes together, so "-01:30" is -90 minutes.
        offset = (hours * 60 + minutes) * (text[at] == '-' ? -1 : 1);
    } else if (at < text.size() && text[at] != 'Z') {
        return std::nullopt;
    }
    using namespace std::chrono;
    const year_month_day date{std::chrono::year(year), std::chrono::month(static_cast<unsigned>(month)),
                              std::chrono::day(static_cast<unsigned>(day))};
    // Refuses days that the calendar lacks, such as 30 February, before the date is turned into a
    // day count.
    if (!date.ok()) return std::nullopt;
    const auto local = sys_days(date) + hours(hour) + minutes(minute) + seconds(second);
    // The offset is subtracted to get back to UTC: 14:30 with +02:00 is 12:30. `UploadTimeText`
    // adds it again.
    return time_point_cast<system_clock::duration>(local - minutes(offset) + fraction);
}

}  // namespace

// Vectors compare part by part, and a vector that is the start of a longer one is the lower, which
// puts {1, 2} below {1, 2, 0}.
int CompareVersions(std::string_view left, std::string_view right) {
    const auto a = ParseVersion(left);
    const auto b = ParseVersion(right);
    if (a < b) return -1;
    if (b < a) return 1;
    return 0;
}

// Writes the local time with its offset, in the form `ParseIsoTime` reads. 12:00 UTC with an
// offset of 120 becomes "T14:00:00.0000000+02:00" after the date.
std::string CloudSaveMetadata::UploadTimeText() const {
    using namespace std::chrono;
    const auto local = UploadTime + minutes(UtcOffsetMinutes);
    const auto day = floor<days>(local);
    const year_month_day date{day};
    const hh_mm_ss time{floor<nanoseconds>(local - day)};
    // One tick is 100 ns, so 123456789 ns prints as 1234567; finer detail is dropped.
    const long long ticks = (time.subseconds().count() / 100) % 10'000'000;  // seven digits
    // The sign is printed separately, so the division works on the absolute value: -90 gives 1 and
    // 30, printed as "-01:30".
    const int offset = UtcOffsetMinutes < 0 ? -UtcOffsetMinutes : UtcOffsetMinutes;
    char text[64];
    std::snprintf(
        text, sizeof text, "%04d-%02u-%02uT%02lld:%02lld:%02lld.%07lld%c%02d:%02d", int(date.year()),
        unsigned(date.month()), unsigned(date.day()), static_cast<long long>(time.hours().count()),
        static_cast<long long>(time.minutes().count()), static_cast<long long>(time.seconds().count()), ticks,
        UtcOffsetMinutes < 0 ? '-' : '+', offset / 60, offset % 60);
    return text;
}

std::string CloudSaveMetadata::ToJson() const {
    // `ordered_json` keeps the keys in the order they are added here; the plain `json` type would
    // sort them.
    nlohmann::ordered_json json;
    json["ForceUpdate"] = ForceUpdate;
    json["LastCommandId"] = LastCommandId;
    json["UploadTime"] = UploadTimeText();
    json["Version"] = Version;
    return json.dump();
}

std::optional<CloudSaveMetadata> CloudSaveMetadata::Parse(std::string_view text) {
    // With `false` a syntax error yields a discarded value instead of an exception. The `try`
    // below is for `get`, which throws when a key holds another type.
    const auto json = nlohmann::json::parse(text, nullptr, false);
    if (json.is_discarded() || !json.is_object()) return std::nullopt;
    CloudSaveMetadata meta;
    try {
        if (const auto found = json.find("ForceUpdate"); found != json.end())
            meta.ForceUpdate = found->get<bool>();
        if (const auto found = json.find("LastCommandId"); found != json.end()) {
            // Without this test `get` would convert a negative number to a huge counter, and the
            // cloud copy would then look newer than the local one.
            if (!found->is_number_unsigned()) return std::nullopt;
            meta.LastCommandId = found->get<std::uint64_t>();
        }
        if (const auto found = json.find("UploadTime"); found != json.end()) {
            const auto time = ParseIsoTime(found->get<std::string>(), meta.UtcOffsetMinutes);
            if (!time) return std::nullopt;
            meta.UploadTime = *time;
        }
        if (const auto found = json.find("Version"); found != json.end() && !found->is_null())
            meta.Version = found->get<std::string>();
    } catch (const nlohmann::json::exception&) {
        return std::nullopt;
    }
    return meta;
}

// Reads the live record, so it includes changes that have not been written yet; `FromSaveText`
// describes a text already written.
CloudSaveMetadata CloudSaveMetadata::GenerateMeta(const Save& save) {
    CloudSaveMetadata meta;
    meta.LastCommandId = save.LastCommandID;
    meta.UploadTime = std::chrono::system_clock::now();
    meta.UtcOffsetMinutes = LocalUtcOffsetMinutes(meta.UploadTime);
    meta.Version = save.Version.value_or("");
    return meta;
}

// Does not fail: text that is not a JSON object gives counter 0 and an empty version, and so does
// a key of the wrong type. The time is that of this call, not one read from the save.
CloudSaveMetadata CloudSaveMetadata::FromSaveText(std::string_view saveJson) {
    CloudSaveMetadata meta;
    meta.UploadTime = std::chrono::system_clock::now();
    meta.UtcOffsetMinutes = LocalUtcOffsetMinutes(meta.UploadTime);
    const auto json = nlohmann::json::parse(saveJson, nullptr, false);
    if (json.is_object()) {
        if (const auto found = json.find("LastCommandID"); found != json.end() && found->is_number_unsigned())
            meta.LastCommandId = found->get<std::uint64_t>();
        if (const auto found = json.find("Version"); found != json.end() && found->is_string())
            meta.Version = found->get<std::string>();
    }
    return meta;
}

void ConflictScenarioNoCloudSave::Resolve(IConflictResolution& resolution, const ConflictSolverData&) {
    engine::log::Info("[CloudSave] No CloudSave");
    resolution.ActivateCloudSave();
}

// Takes the cloud copy without asking the player, whatever the versions and counters say.
void ConflictScenarioForceUpdate::Resolve(IConflictResolution& resolution, const ConflictSolverData& data) {
    engine::log::Info("[CloudSave] Force update");
    resolution.ResolveConflict(true, *data.CloudMeta);
}

// Only shows the popup. Neither `ActivateCloudSave` nor `ResolveConflict` is called, so this rule
// starts no upload over the newer copy.
void ConflictScenarioVersion::Resolve(IConflictResolution& resolution, const ConflictSolverData& data) {
    engine::log::Warning("[CloudSave] Found version conflict Cloud: {}, Local: {}", data.CloudMeta->Version,
                         data.LocalMeta.Version);
    resolution.PopupService().Show(
        core::PopupName::NewVersionAvailable,
        std::make_shared<NewVersionAvailablePopupParameters>(data.CloudMeta->Version));
}

// Reached only when the cloud version is not newer. With counters 12 in the cloud and 9 here the
// cloud copy is taken; an equal or lower cloud counter matches no rule.
void ConflictScenarioCommandId::Resolve(IConflictResolution& resolution, const ConflictSolverData& data) {
    engine::log::Warning("[CloudSave] Found commandId conflict Cloud: {}, Local: {}",
                         data.CloudMeta->LastCommandId, data.LocalMeta.LastCommandId);
    resolution.ResolveConflict(true, *data.CloudMeta);
}

void ConflictScenarioNoCloudUserId::Resolve(IConflictResolution& resolution, const ConflictSolverData& data) {
    const std::string id = data.AuthenticationUserID.value_or("");
    engine::log::Info("[CloudSave] Setting CloudUserID: {}", id);
    resolution.CommandApplier().Apply(CloudUserIdWriteCommand(id));
    resolution.ActivateCloudSave();
}

void ConflictScenarioUserIdMismatch::Resolve(IConflictResolution& resolution,
                                             const ConflictSolverData& data) {
    const std::string id = data.AuthenticationUserID.value_or("");
    engine::log::Warning("[CloudSave] Found UserID conflict Authentication: {}, Cloud: {}", id,
                         data.CloudUserId.value_or(""));
    resolution.CommandApplier().Apply(CloudUserIdWriteCommand(id));
    const CloudSaveMetadata cloud = data.CloudMeta.value_or(CloudSaveMetadata{});
    // The callback runs when the player answers, after this call has returned. It holds a plain
    // pointer, so the resolution object must outlive the popup, while `cloud` is captured by value
    // because `data` may be gone by then.
    IConflictResolution* target = &resolution;
    resolution.PopupService().Show(core::PopupName::CloudSaveConflict,
                                   std::make_shared<CloudSaveConflictPopupParameters>(
                                       cloud, data.LocalMeta, [target, cloud](bool useCloud) {
                                           target->ResolveConflict(useCloud, cloud);
                                       }));
}

namespace ConflictSolver {

namespace {
// Built once, on first use. The order is the priority, so a new rule that reads `CloudMeta` has to
// come after `ConflictScenarioNoCloudSave`.
const std::vector<std::unique_ptr<ConflictScenario>>& Rules() {
    static const std::vector<std::unique_ptr<ConflictScenario>> rules = [] {
        std::vector<std::unique_ptr<ConflictScenario>> list;
        list.push_back(std::make_unique<ConflictScenarioNoCloudSave>());
        list.push_back(std::make_unique<ConflictScenarioForceUpdate>());
        list.push_back(std::make_unique<ConflictScenarioVersion>());
        list.push_back(std::make_unique<ConflictScenarioCommandId>());
        return list;
    }();
    return rules;
}
}  // namespace

void Resolve(const ConflictSolverData& data, IConflictResolution& resolution) {
    for (const auto& rule : Rules()) {
        if (rule->Check(data)) {
            rule->Resolve(resolution, data);
            // Stops at the first match, so at most one rule acts and the activation below is not
            // reached.
            return;
        }
    }
    engine::log::Info("[CloudSave] No meta conflict");
    resolution.ActivateCloudSave();
}

}  // namespace ConflictSolver

}  // namespace game
