#pragma once

// The driver's `save` command.

#include "game/SaveGame/SaveGameInstaller.h"

#include <functional>
#include <string>

namespace engine {
class Application;
class Driver;
class World;
}  // namespace engine

namespace game {

/// The answer of the driver's `save` command: `{"save": {...}}`, the live record as the file would
/// hold it, without the sign-in token.
std::string SaveDriveFields(SaveGameService& service);

/// The entry context's save service, found through the project context's container stack; null
/// before the entry context is built.
SaveGameService* FindLiveSave(engine::World& world);

/// Adds `save` to the driver. `find` gives the live service (by default `FindLiveSave` in the
/// driver's world); without one the command fails with "the save is not loaded".
void AddSaveDriveCommand(engine::Driver& driver, std::function<SaveGameService*()> find = {});

/// Where the application keeps the save and how it is keyed: its data folder, its settings'
/// names and version, and its preferences for the hash of the last save read.
core::SaveGameEnvironment MakeSaveGameEnvironment(engine::Application& application);

}  // namespace game
