#pragma once

// The installer of the track and the train.

namespace engine {
class Container;
}

namespace game {

/// The train, its stage values and the track builder of a run.
class RailRoadInstaller {
public:
    void Install(engine::Container& container);
};

}  // namespace game
