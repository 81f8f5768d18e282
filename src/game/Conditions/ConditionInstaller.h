#pragma once

// The installers of conditions and of the unlock assets.

#include <string>

namespace engine {
class Container;
}

namespace game {

/// The condition factory and the unlock service, for the life of the entry context. Their
/// repository comes with the save's installer.
class ConditionInstaller {
public:
    void Install(engine::Container& container);
};

/// Binds the unlock asset `configName` under its own name, with the service that tests it.
void InstallUnlock(engine::Container& container, const std::string& configName);

/// The menu's unlock assets: the instant cash offer's.
class UnlockInstaller {
public:
    static constexpr const char* InstantCashAdUnlockConfig = "InstantCashAdUnlockConfig";
    void Install(engine::Container& container);
};

}  // namespace game
