#pragma once

// Blocking input while something slow runs.

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/tasks/Task.h"
#include "engine/tween/Tween.h"

#include <boost/describe/class.hpp>

#include <chrono>
#include <cstdint>
#include <optional>
#include <vector>

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace core {

/// Keeps the player's fingers off the interface while something slow runs.
class ILoadingBlocker {
public:
    virtual ~ILoadingBlocker() = default;
    /// Blocks input until `task` ends; a spinner shows once it has waited for a moment.
    virtual void PushBlockingTask(engine::SharedTask<> task) = 0;
};

namespace BlockerHelper {
/// Blocks input while `task` runs and gives it back for the caller to await.
template <typename T>
engine::SharedTask<T> WithBlocker(engine::SharedTask<T> task, ILoadingBlocker& blocker) {
    blocker.PushBlockingTask(engine::SharedTask<>(task));
    return task;
}
}  // namespace BlockerHelper

/// The input blocker of the entry scene. An invisible full-screen overlay (`_blocker`) takes every
/// tap from the frame a task is watched; its visible part (`_blockerGraphics`, with the turning
/// `_spinner`) shows only after the task has been pending for `DisplayDelay`. The newest pushed
/// task is watched first; one frame without the overlay separates two watched tasks.
class BlockerService final : public engine::Component, public ILoadingBlocker {
public:
    static constexpr std::chrono::milliseconds DisplayDelay{200};
    static constexpr double SpinTurnSeconds = 2.0;

    void PushBlockingTask(engine::SharedTask<> task) override;
    /// Whether a task is being watched, so taps are taken.
    bool Blocking() const { return _currentBlocker.has_value(); }

protected:
    void Awake() override;
    void Update() override;

private:
    struct Blocker {
        engine::SharedTask<> Task;
        std::int64_t CreationTimeMs;
    };
    void Reset();

    engine::Handle<engine::GameObject> _blocker;
    engine::Handle<engine::GameObject> _blockerGraphics;
    engine::Handle<engine::GameObject> _spinner;
    std::vector<Blocker> _blockers;
    std::optional<Blocker> _currentBlocker;
    engine::Tween _tween;

    BOOST_DESCRIBE_CLASS(BlockerService, (ILoadingBlocker), (), (), (_blocker, _blockerGraphics, _spinner))
};

}  // namespace core
