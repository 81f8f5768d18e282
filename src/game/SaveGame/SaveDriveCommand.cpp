#include "game/SaveGame/SaveDriveCommand.h"

#include "core/SaveGame/SaveJson.h"

namespace game {

std::string SaveDriveFields(SaveGameService& service) {
    const std::vector<std::string> hidden(Save::HiddenFromLog.begin(), Save::HiddenFromLog.end());
    return "{\"save\":" + core::savejson::Redact(core::SerializeSave(service.Save()), hidden) + "}";
}

}  // namespace game
