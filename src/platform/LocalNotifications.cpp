/*
 * Keeps a list of scheduled notifications and a permission flag in memory and mirrors both to a
 * JSON state file, which the constructor reads back. Each change to either goes through `Store`,
 * which rewrites the file, while the calls themselves go to a separate recorder. Nothing here
 * counts down a delay or shows a notification; delays are stored as given.
 */
#include "platform/LocalNotifications.h"

#include "engine/base/Log.h"
#include "platform/ServiceRecorder.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <system_error>

namespace platform {

namespace {

nlohmann::ordered_json ToJson(const ScheduledNotification& notification) {
    nlohmann::ordered_json json;
    json["title"] = notification.Title;
    json["body"] = notification.Body;
    json["delaySeconds"] = notification.DelaySeconds;
    json["smallIcon"] = notification.SmallIcon;
    json["largeIcon"] = notification.LargeIcon;
    json["data"] = notification.Data;
    return json;
}

}  // namespace

// `_statePath` is declared before `_recorder` and so is initialised first, while `dataFolder` has
// not yet been moved from.
LocalNotifications::LocalNotifications(std::filesystem::path dataFolder)
    : _statePath(dataFolder / "notifications.json"),
      _recorder(std::make_unique<ServiceRecorder>(std::move(dataFolder), "notifications")) {
    // What an earlier run left scheduled, and the permission it had.
    std::ifstream in(_statePath);
    // Without a state file, as on a first run, the defaults stand: permitted, with nothing
    // scheduled.
    if (!in) return;
    // With exceptions turned off, malformed text parses to a discarded value, which is not an
    // object and so takes the warning path below.
    const auto state = nlohmann::json::parse(in, nullptr, false);
    if (!state.is_object()) {
        engine::log::Warning("The scheduled notifications could not be read and start empty");
        return;
    }
    _permitted = state.value("permitted", true);
    if (const auto found = state.find("scheduled"); found != state.end() && found->is_array()) {
        for (const auto& item : *found) {
            if (!item.is_object()) continue;
            _scheduled.push_back({item.value("title", ""), item.value("body", ""),
                                  item.value("delaySeconds", 0.0), item.value("smallIcon", ""),
                                  item.value("largeIcon", ""), item.value("data", "")});
        }
    }
}

LocalNotifications::~LocalNotifications() = default;

void LocalNotifications::Initialize() { _recorder->Record(R"({"call":"initialize"})"); }

void LocalNotifications::RequestPermission() {
    _recorder->Record(R"({"call":"requestPermission"})");
    SetPermitted(true);  // a desktop asks nobody
}

void LocalNotifications::SetPermitted(bool permitted) {
    _permitted = permitted;
    Store();
}

void LocalNotifications::Send(const ScheduledNotification& notification) {
    nlohmann::ordered_json line;
    line["call"] = "send";
    line["notification"] = ToJson(notification);
    _recorder->Record(line.dump());
    _scheduled.push_back(notification);
    Store();
}

void LocalNotifications::CancelAll() {
    nlohmann::ordered_json line;
    line["call"] = "cancelAll";
    // The count must be taken before the list is cleared.
    line["cancelled"] = _scheduled.size();
    _recorder->Record(line.dump());
    _scheduled.clear();
    Store();
}

// Reading empties the stored data, so one opening is reported once and a second call returns an
// empty string.
std::string LocalNotifications::OpenedFromData() { return std::exchange(_openedFrom, {}); }

// Writes the whole state to a temporary file beside the real one, then renames it into place, so a
// failed write leaves the previous state readable.
void LocalNotifications::Store() const {
    nlohmann::ordered_json state;
    state["permitted"] = _permitted;
    state["scheduled"] = nlohmann::ordered_json::array();
    for (const auto& notification : _scheduled) state["scheduled"].push_back(ToJson(notification));
    auto temporary = _statePath;
    temporary += ".tmp";
    {
        // The inner block closes the stream before the rename, which some platforms refuse for an
        // open file.
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << state.dump(2);
        // Flushing here brings out write errors before the old file is replaced; a stream that
        // failed to open is caught by the same test.
        if (!out.flush()) {
            engine::log::Error("The scheduled notifications could not be written to the data folder");
            return;
        }
    }
    std::error_code failure;
    std::filesystem::rename(temporary, _statePath, failure);
    if (failure) engine::log::Error("The scheduled notifications could not be kept: {}", failure.message());
}

}  // namespace platform
