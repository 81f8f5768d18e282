/*
 * Sets and reads one text, either in the desktop's clipboard through SDL or in a member string, as
 * chosen at construction. Both directions record the call and the text's length in bytes, with the
 * text itself left out.
 */
#include "platform/Clipboard.h"

#include "platform/ServiceRecorder.h"

#include <SDL.h>
#include <nlohmann/json.hpp>

namespace platform {

LocalClipboard::LocalClipboard(std::filesystem::path dataFolder, bool useSystem)
    : _recorder(std::make_unique<ServiceRecorder>(std::move(dataFolder), "clipboard")),
      _useSystem(useSystem) {}

LocalClipboard::~LocalClipboard() = default;

void LocalClipboard::SetText(std::string_view text) {
    nlohmann::ordered_json line;
    line["call"] = "set";
    line["length"] = text.size();
    _recorder->Record(line.dump());
    if (_useSystem) {
        SDL_SetClipboardText(std::string(text).c_str());
        return;
    }
    _text = std::string(text);
}

std::string LocalClipboard::GetText() const {
    std::string text;
    if (_useSystem) {
        // SDL hands over a buffer that the caller must release with `SDL_free`, so the text is
        // copied out first; null leaves it empty.
        if (char* held = SDL_GetClipboardText()) {
            text = held;
            SDL_free(held);
        }
    } else {
        text = _text;
    }
    nlohmann::ordered_json line;
    line["call"] = "get";
    line["length"] = text.size();
    _recorder->Record(line.dump());
    return text;
}

}  // namespace platform
