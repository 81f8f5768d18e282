#pragma once

// The installer of the game's ads.

namespace engine {
class Container;
}

namespace game {

/// The game's ads, for the life of the entry context; installed after the usage limits.
class GameAdsInstaller {
public:
    void Install(engine::Container& container);
};

}  // namespace game
