#pragma once

// The installer of the pause.

namespace engine {
class Container;
}

namespace game {

/// The run's pause: the one paused flag and its announcements.
class PauseInstaller {
public:
    void Install(engine::Container& container);
};

}  // namespace game
