#pragma once

// The installer of the rewards.

namespace engine {
class Container;
}

namespace game {

/// The rewards, for the life of the entry context: the currencies' looks, the comparer, the view
/// service, the handler factory and the giver service.
class RewardInstaller {
public:
    void Install(engine::Container& container);
};

}  // namespace game
