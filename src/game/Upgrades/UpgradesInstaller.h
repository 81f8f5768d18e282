#pragma once

// The installer of the upgrades.

namespace engine {
class Container;
}

namespace game {

/// The upgrades, for the life of the entry context. Their repository comes with the save's installer.
class UpgradesInstaller {
public:
    void Install(engine::Container& container);
};

}  // namespace game
