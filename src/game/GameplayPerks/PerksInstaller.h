#pragma once

// The installer of the run's perks.

namespace engine {
class Container;
}

namespace game {

/// The run's perks: their tables and looks, experience and selection. Installed by the game scene.
class PerksInstaller {
public:
    void Install(engine::Container& container);
};

}  // namespace game
