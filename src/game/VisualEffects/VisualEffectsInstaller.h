#pragma once

// The installer of the interface effects' channels.

namespace engine {
class Container;
}

namespace game {

/// The channels that ask for fly-to-counter effects, and the gains held for the next menu's
/// counters; for the life of the entry context.
class VisualEffectsInstaller {
public:
    void Install(engine::Container& container);
};

}  // namespace game
