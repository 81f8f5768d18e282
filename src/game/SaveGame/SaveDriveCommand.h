#pragma once

#include "game/SaveGame/SaveGameInstaller.h"

#include <string>

namespace game {

/// The answer of the driver's `save` command: `{"save": {...}}`, the live record as the file would
/// hold it, without the sign-in token.
std::string SaveDriveFields(SaveGameService& service);

}  // namespace game
