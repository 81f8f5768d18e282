/*
 * Stops, slows and restarts game time through the world clock's time scale and publishes pauses
 * and resumes. Immediate and animated requests share one tween handle, so a new request replaces
 * the animation under way.
 */
#include "game/Pause/PauseService.h"

#include "engine/base/Clock.h"
#include "engine/scene/World.h"
#include "engine/tween/Tweens.h"

namespace game {

PauseService::PauseService(engine::World& world, engine::Tweens& tweens, IPauseEvents& events)
    : _clock(world.Clock()), _tweens(tweens), _events(events) {}

void PauseService::PauseGame(bool paused) {
    _timeScaleTween.Kill();  // a pause or resume given now overrides an animation under way
    _gameIsPaused = paused;
    _clock.SetTimeScale(paused ? 0.0 : 1.0);
    _events.OnPause().Publish(paused);
}

void PauseService::Dispose() {
    _timeScaleTween.Kill();
    _lifetime.End();
    _gameIsPaused = false;
    _clock.SetTimeScale(1.0);  // the next scene starts with time running
}

void PauseService::AnimateToPause(std::function<void()> onComplete) {
    // The flag and the event wait for the slow-down to end: the scale eases to 0.1 over one
    // second, then `PauseGame` takes it to 0.
    TweenTimeScale(SlowDownScale, SlowDownSeconds, [this, onComplete = std::move(onComplete)] {
        PauseGame(true);
        if (onComplete) onComplete();
    });
}

void PauseService::AnimateOutPause(std::function<void()> onComplete) {
    // On the way out, listeners hear of the resume before the scale starts to rise, not after.
    _events.OnPause().Publish(false);
    _gameIsPaused = false;
    TweenTimeScale(1.0, SpeedUpSeconds, std::move(onComplete));
}

void PauseService::TweenTimeScale(double to, double seconds, std::function<void()> onComplete) {
    _timeScaleTween.Kill();
    auto tween = engine::Tween::To<double>([this] { return _clock.TimeScale(); },
                                           [this](double scale) { _clock.SetTimeScale(scale); }, to, seconds);
    // The tween must run on unscaled time: it changes the scale itself, and from a scale of 0
    // scaled time would never advance it.
    tween.SetEase(engine::Ease::OutQuad).SetUnscaled();
    if (onComplete) tween.OnComplete(std::move(onComplete));
    _timeScaleTween = _tweens.Play(_lifetime, std::move(tween));
}

}  // namespace game
