#pragma once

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
