/*
 * Passes the game's requests for a browser page, the notification settings or the clipboard to the
 * desktop, recording each accepted one as a JSON line first. Unless it opens for real, the record
 * is the whole effect and an accepted address reports success.
 */
#include "platform/SystemLinks.h"

#include "platform/ServiceRecorder.h"

#include <SDL.h>
#include <nlohmann/json.hpp>

#include <string>

namespace platform {
namespace {

bool IsOpenable(std::string_view url) {
    return url.starts_with("https://") || url.starts_with("http://") || url.starts_with("mailto:");
}

}  // namespace

LocalSystemLinks::LocalSystemLinks(std::filesystem::path dataFolder, bool openForReal)
    : _recorder(std::make_unique<ServiceRecorder>(std::move(dataFolder), "system")),
      _openForReal(openForReal) {}

// Defined here because the unique pointer needs the complete ServiceRecorder type to delete it.
LocalSystemLinks::~LocalSystemLinks() = default;

bool LocalSystemLinks::OpenUrl(std::string_view url) {
    // The opener would also start files and programs: only pages and mail are let through.
    if (!IsOpenable(url)) return false;
    nlohmann::ordered_json line;
    line["open"] = "url";
    line["url"] = std::string(url);
    _recorder->Record(line.dump());
    // The copy supplies the terminating null that a string view does not promise; SDL returns 0 on
    // success.
    if (_openForReal) return SDL_OpenURL(std::string(url).c_str()) == 0;
    return true;
}

bool LocalSystemLinks::OpenNotificationSettings() {
    nlohmann::ordered_json line;
    line["open"] = "notificationSettings";
    _recorder->Record(line.dump());
    return true;
}

void LocalSystemLinks::CopyToClipboard(std::string_view text) {
    nlohmann::ordered_json line;
    line["clipboard"] = std::string(text);
    _recorder->Record(line.dump());
    if (_openForReal) SDL_SetClipboardText(std::string(text).c_str());
}

}  // namespace platform
