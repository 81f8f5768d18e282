#pragma once

// Feedbacks: short sequences of punches, shakes and moves that designers write in data.

#include "engine/rx/Subject.h"
#include "engine/scene/Component.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"

#include <boost/describe/class.hpp>
#include <glm/vec3.hpp>

#include <memory>
#include <string>
#include <vector>

namespace engine {

class FeedbackPlayer;
class GameObject;

/// One step of a feedback, a plain record that designers write in data. Steps play one after
/// another; one marked `withPrevious` starts together with the step before it.
///
/// Data names a step by its class: `{type: ScalePunchStep, duration: 0.2}`. New kinds (sounds,
/// haptics, particles, interface fades) derive from this, describe their fields with
/// BOOST_DESCRIBE_STRUCT, register with `RAILHEAD_RECORD(engine::FeedbackStep, TheirStep)` in their
/// source, and return from `Make` the tween that plays them (`Tween::Sequence().AppendCallback(...)`
/// for something that happens at once).
struct FeedbackStep {
    virtual ~FeedbackStep() = default;

    bool withPrevious = false;
    /// The child it acts on, as a path of names ("Icon/Glow"); empty for the player's own object.
    std::string target;

    /// The tween that plays this step on `object`, or an empty tween to skip it.
    virtual Tween Make(FeedbackPlayer& player, GameObject& object) const = 0;
};
BOOST_DESCRIBE_STRUCT(FeedbackStep, (), (withPrevious, target))

/// Pushes the scale out and lets it spring back: the press of a button.
struct ScalePunchStep final : FeedbackStep {
    glm::vec3 strength{0.15f, 0.15f, 0.15f};
    float duration = 0.3f;
    int vibrato = 4;
    float elasticity = 0.6f;
    Tween Make(FeedbackPlayer& player, GameObject& object) const override;
};
BOOST_DESCRIBE_STRUCT(ScalePunchStep, (FeedbackStep), (strength, duration, vibrato, elasticity))

/// Shakes the position, dying down, and ends where it began.
struct PositionShakeStep final : FeedbackStep {
    glm::vec3 strength{0.1f, 0.1f, 0.0f};
    float duration = 0.3f;
    int vibrato = 10;
    Tween Make(FeedbackPlayer& player, GameObject& object) const override;
};
BOOST_DESCRIBE_STRUCT(PositionShakeStep, (FeedbackStep), (strength, duration, vibrato))

/// Shakes the rotation by up to `degrees` about each axis and ends where it began.
struct RotationShakeStep final : FeedbackStep {
    glm::vec3 degrees{0.0f, 0.0f, 10.0f};
    float duration = 0.3f;
    int vibrato = 10;
    Tween Make(FeedbackPlayer& player, GameObject& object) const override;
};
BOOST_DESCRIBE_STRUCT(RotationShakeStep, (FeedbackStep), (degrees, duration, vibrato))

/// Scales to `scale` (local), from whatever the scale is when the step starts.
struct ScaleToStep final : FeedbackStep {
    glm::vec3 scale{1.0f, 1.0f, 1.0f};
    float duration = 0.2f;
    Ease ease = Ease::OutQuad;
    Tween Make(FeedbackPlayer& player, GameObject& object) const override;
};
BOOST_DESCRIBE_STRUCT(ScaleToStep, (FeedbackStep), (scale, duration, ease))

/// Moves by `offset` (local) from where the object is when the step starts: a rising text.
struct MoveByStep final : FeedbackStep {
    glm::vec3 offset{0.0f, 1.0f, 0.0f};
    float duration = 0.5f;
    Ease ease = Ease::OutQuad;
    Tween Make(FeedbackPlayer& player, GameObject& object) const override;
};
BOOST_DESCRIBE_STRUCT(MoveByStep, (FeedbackStep), (offset, duration, ease))

/// Waits before the next step.
struct DelayStep final : FeedbackStep {
    float seconds = 0.1f;
    Tween Make(FeedbackPlayer& player, GameObject& object) const override;
};
BOOST_DESCRIBE_STRUCT(DelayStep, (FeedbackStep), (seconds))

/// Plays a designer's list of feedback steps on its object: button presses, world effects,
/// floating texts. It runs its own tween while its object is active, on unscaled time when asked
/// (for interface that moves while the game is paused), and reports each run that completes.
class FeedbackPlayer : public Component {
public:
    FeedbackPlayer() = default;

    /// Plays from the first step, after `initialDelay` seconds. A run still playing is first
    /// brought to its end, silently, so a fast second press does not grow the button.
    void Play(double initialDelay = 0);
    /// Ends the current run at its end state without reporting completion, so the next run starts
    /// from rest (a pooled effect is stopped when it goes back to its pool).
    void Stop();
    bool IsPlaying() const { return _running.IsActive(); }
    /// Published when a run completes.
    Observable<Unit> OnCompleted() const { return _completed; }

    std::vector<std::unique_ptr<FeedbackStep>>& Steps() { return _steps; }
    void SetUnscaledTime(bool unscaled) { _unscaledTime = unscaled; }

protected:
    void Update() override;
    void OnDisable() override { Stop(); }
    void OnDestroy() override { _running.Kill(); }

private:
    std::vector<std::unique_ptr<FeedbackStep>> _steps;
    bool _unscaledTime = false;

    Tween _running;
    std::uint64_t _playedOnFrame = 0;
    Subject<Unit> _completed;

    BOOST_DESCRIBE_CLASS(FeedbackPlayer, (), (), (), (_steps, _unscaledTime))
};

}  // namespace engine
