/*
 * Builds one sequence tween from a list of step records and drives it frame by frame. Play ends
 * the old run, asks each usable step for a tween, chains the results and stores the sequence;
 * Update then advances it by the frame's time. Stop jumps it to its end state, which is also how
 * Play gets a clean start.
 */
#include "engine/tween/FeedbackPlayer.h"

#include "engine/assets/Registry.h"
#include "engine/base/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/tween/Tweens.h"

namespace engine {

Tween ScalePunchStep::Make(FeedbackPlayer&, GameObject& object) const {
    return PunchScale(object.Transform(), strength, duration, vibrato, elasticity);
}

Tween PositionShakeStep::Make(FeedbackPlayer&, GameObject& object) const {
    return ShakePosition(object.Transform(), strength, duration, vibrato);
}

Tween RotationShakeStep::Make(FeedbackPlayer&, GameObject& object) const {
    return ShakeRotation(object.Transform(), degrees, duration, vibrato);
}

Tween ScaleToStep::Make(FeedbackPlayer&, GameObject& object) const {
    return ScaleTo(object.Transform(), scale, duration).SetEase(ease);
}

Tween MoveByStep::Make(FeedbackPlayer&, GameObject& object) const {
    // The lambdas hold a raw Transform pointer, so SetTarget matters: it ends the tween once the
    // object is gone. The offset is copied, so the tween does not depend on this step record.
    Transform* at = &object.Transform();
    const glm::vec3 by = offset;
    return Tween::Shape<glm::vec3>(
               [at] { return at->LocalPosition(); }, [at](glm::vec3 value) { at->SetLocalPosition(value); },
               [by](const glm::vec3& start, double t) { return start + by * static_cast<float>(t); },
               duration)
        .SetEase(ease)
        .SetTarget(object);
}

Tween DelayStep::Make(FeedbackPlayer&, GameObject&) const { return Tween::Interval(seconds); }

void FeedbackPlayer::Play(double initialDelay) {
    Stop();
    Tween sequence = Tween::Sequence();
    for (auto& step : _steps) {
        if (!step) continue;
        GameObject* object = step->target.empty() ? &Owner() : Owner().FindByPath(step->target);
        if (!object) {
            log::Warning("[{}] A feedback step acts on \"{}\", which is not there", DebugName(),
                         step->target);
            continue;
        }
        Tween tween = step->Make(*this, *object);
        if (!tween.Core()) continue;
        // Join uses the start of the last tween added, so after a skipped step it pairs with the
        // one before that. Steps of 0.3 s, 0.2 s (withPrevious) and 0.5 s start at 0, 0 and 0.3.
        if (step->withPrevious)
            sequence.Join(tween);
        else
            sequence.Append(tween);
    }
    // The callback holds a handle, not this, because the tween can outlive the player while Update
    // is advancing its copy.
    Handle<FeedbackPlayer> self(this);
    sequence.SetDelay(initialDelay).SetUnscaled(_unscaledTime).OnComplete([self] {
        if (self) self->_completed.Publish();
    });
    _running = sequence;
    // Lets Update pass zero seconds on this frame, so the run shows its start instead of skipping
    // time that elapsed before Play.
    _playedOnFrame = World().Clock().FrameCount();
}

void FeedbackPlayer::Stop() {
    if (!_running.IsActive()) return;
    // Must come before Complete, which would otherwise publish completion for an interrupted run.
    _running.OnComplete(nullptr);
    try {
        _running.Complete();
    } catch (const std::exception& error) {
        log::Error("[{}] A feedback failed while stopping: {}", DebugName(), error.what());
    }
    _running = Tween();
}

void FeedbackPlayer::Update() {
    if (!_running.IsActive()) return;
    const Clock& clock = World().Clock();
    double seconds = _unscaledTime ? clock.UnscaledDeltaTime() : clock.DeltaTime();
    if (_playedOnFrame == clock.FrameCount()) seconds = 0;
    Tween running = _running;  // a completion handler may play again or destroy this player
    try {
        running.Advance(seconds);
    } catch (...) {
        // Without this, the failed run would stay active and be advanced again next frame.
        running.Kill();
        throw;  // reported by the frame loop with this object's name
    }
}

}  // namespace engine

RAILHEAD_COMPONENT(engine::FeedbackPlayer);
RAILHEAD_RECORD(engine::FeedbackStep, engine::ScalePunchStep);
RAILHEAD_RECORD(engine::FeedbackStep, engine::PositionShakeStep);
RAILHEAD_RECORD(engine::FeedbackStep, engine::RotationShakeStep);
RAILHEAD_RECORD(engine::FeedbackStep, engine::ScaleToStep);
RAILHEAD_RECORD(engine::FeedbackStep, engine::MoveByStep);
RAILHEAD_RECORD(engine::FeedbackStep, engine::DelayStep);
