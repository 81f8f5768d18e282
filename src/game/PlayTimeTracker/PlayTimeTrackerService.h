#pragma once

// The play-time count and its installer.

#include "engine/di/Lifecycle.h"
#include "engine/scene/World.h"
#include "game/PlayTimeTracker/PlayTimeTrackerRepository.h"

#include <boost/describe/class.hpp>

namespace engine {
class Container;
}

namespace game {

class IPlayTimeTrackerService {
public:
    virtual ~IPlayTimeTrackerService() = default;
};

/// Adds play time to the save in steps of 10 seconds of game time: it stands still while the game
/// is paused or in the background, and the seconds since the last step are not counted when the
/// entry context ends.
class PlayTimeTrackerService final : public IPlayTimeTrackerService, public engine::ITickable {
public:
    static constexpr double UpdateIntervalInSeconds = 10.0;

    PlayTimeTrackerService(IPlayTimeTrackerRepository& repository, engine::World& world)
        : _repository(repository), _world(world) {}

    void Tick() override {
        _elapsed += _world.Clock().DeltaTime();
        if (_elapsed >= UpdateIntervalInSeconds) {
            _elapsed -= UpdateIntervalInSeconds;
            _repository.AddPlayTime(static_cast<std::int64_t>(UpdateIntervalInSeconds));
        }
    }

private:
    IPlayTimeTrackerRepository& _repository;
    engine::World& _world;
    double _elapsed = 0.0;

    BOOST_DESCRIBE_CLASS(PlayTimeTrackerService, (IPlayTimeTrackerService, engine::ITickable), (), (), ())
};

/// Play time: the service and its repository, in the entry context.
class PlayTimeTrackerInstaller {
public:
    void Install(engine::Container& container);
};

}  // namespace game
