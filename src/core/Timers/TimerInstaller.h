#pragma once

// Binds the timer service.

namespace engine {
class Container;
}

namespace core {

/// The wall-clock timers of the entry context. The saved records come from the `ITimerRepository`
/// that the save game binds.
class TimerInstaller {
public:
    void Install(engine::Container& container);
};

}  // namespace core
