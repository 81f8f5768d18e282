#pragma once

// The run's pause over the engine's time scale, with its events.

#include "engine/base/Lifetime.h"
#include "engine/di/Lifecycle.h"
#include "engine/rx/Subject.h"
#include "engine/tween/Tween.h"
#include "game/Pause/IPauseService.h"

#include <boost/describe/class.hpp>

#include <functional>

namespace engine {
class Clock;
class Tweens;
class World;
}  // namespace engine

namespace game {

class IPauseEvents {
public:
    virtual ~IPauseEvents() = default;
    /// True when game time stops, false when it goes on.
    virtual engine::Subject<bool>& OnPause() = 0;
};

class PauseEvents final : public IPauseEvents {
public:
    engine::Subject<bool>& OnPause() override { return _onPause; }

private:
    engine::Subject<bool> _onPause;

    BOOST_DESCRIBE_CLASS(PauseEvents, (IPauseEvents), (), (), ())
};

/// Stops and restarts a run's game time through the engine's time scale. The pause belongs to the
/// run: when the game scene ends, game time runs at full speed again, whoever paused it last.
class PauseService final : public IPauseService, public engine::IDisposable {
public:
    static constexpr double SlowDownSeconds = 1.0;
    static constexpr double SlowDownScale = 0.1;
    static constexpr double SpeedUpSeconds = 0.5;

    PauseService(engine::World& world, engine::Tweens& tweens, IPauseEvents& events);

    void PauseGame(bool paused) override;
    bool IsGamePaused() const override { return _gameIsPaused; }
    void AnimateToPause(std::function<void()> onComplete = nullptr) override;
    void AnimateOutPause(std::function<void()> onComplete = nullptr) override;
    void Dispose() override;

private:
    void TweenTimeScale(double to, double seconds, std::function<void()> onComplete);

    engine::Clock& _clock;
    engine::Tweens& _tweens;
    IPauseEvents& _events;
    bool _gameIsPaused = false;
    engine::Tween _timeScaleTween;
    engine::Lifetime _lifetime;

    BOOST_DESCRIBE_CLASS(PauseService, (IPauseService, engine::IDisposable), (), (), ())
};

}  // namespace game
