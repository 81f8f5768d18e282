/*
 * Keeps the list of played tweens, advances it once per frame hook, and builds the ready-made
 * transform tweens. Play marks the shared core with its owner and frame and adds it to the running
 * list; Run moves each live core on and afterwards drops those that ended or joined a sequence.
 * The factories only build a tween around a getter and a setter, so nothing moves until the result
 * is played, put into a sequence or advanced by hand.
 */
#include "engine/tween/Tweens.h"

#include "engine/base/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

#include <cmath>
#include <numbers>

namespace engine {

Tweens::Tweens(World& world) : _world(world), _clock(world.Clock()) {
    world.Provide(*this);
    // After the tasks, so a tween that a task plays this frame starts this frame.
    _hook = world.On(Phase::Async, 10, [this] { Run(); });
}

Tweens::~Tweens() { _world.Withdraw(*this); }

Tween Tweens::Play(Lifetime& owner, Tween tween) {
    auto& core = tween.Core();
    // An empty handle comes back without a message. A core can be in the running list only once,
    // since two entries would advance it twice per frame.
    if (!core || core->played || core->inSequence) {
        if (core) log::Error("A tween was played twice, or played from inside a sequence");
        return tween;
    }
    core->played = true;
    core->owner = owner.Token();
    core->hasOwner = true;
    // Run compares this with the current frame and passes zero seconds when they match: a tween
    // played on frame 100 shows its start then and first moves on frame 101.
    core->playedOnFrame = _clock.FrameCount();
    // With a dead owner the core still enters the list, but already ended, so Run skips and erases
    // it without showing a value.
    if (!owner.Alive()) core->ended = true;
    _running.push_back(core);
    return tween;
}

std::size_t Tweens::Count() const {
    std::size_t count = 0;
    // Ended cores stay in the list until the next Run erases them, so they are filtered out here.
    for (auto& core : _running)
        if (!core->ended && !core->inSequence) ++count;
    return count;
}

void Tweens::Run() {
    // The count is taken before the loop because a tween's callbacks may play new tweens, which
    // are appended and wait for the next Run.
    const std::size_t count = _running.size();
    for (std::size_t i = 0; i < count; ++i) {
        // Indexing and a copied pointer both matter: an append during Advance may reallocate the
        // vector, and the copy keeps this core alive meanwhile.
        auto core = _running[i];
        if (core->ended || core->inSequence) continue;
        double seconds = core->unscaled ? _clock.UnscaledDeltaTime() : _clock.DeltaTime();
        if (core->playedOnFrame == _clock.FrameCount()) seconds = 0;
        try {
            // The result can be ignored, since the clean-up below reads the ended flag. An
            // exception ends only the tween that threw; the rest still run.
            core->Advance(seconds);
        } catch (const std::exception& error) {
            log::Error("A tween failed and was killed: {}", error.what());
            core->ended = true;
        } catch (...) {
            log::Error("A tween failed and was killed");
            core->ended = true;
        }
    }
    std::erase_if(_running, [](auto& core) { return core->ended || core->inSequence; });
}

namespace {

// The factories' lambdas hold a plain pointer to the transform, so each tween is tied to the
// transform's object and ends before using it once that is gone.
Tween Guard(Tween tween, Transform& transform) {
    tween.SetTarget(transform.Object());
    return tween;
}

// A deterministic wobble for shakes: three sines of unrelated frequencies per axis.
glm::vec3 Wobble(double t, int vibrato) {
    // With vibrato 10 the x axis makes 10 full cycles as t goes from 0 to 1, y 13.7 and z 8.3.
    // Values below 1 count as 1.
    const double f = 2 * std::numbers::pi * std::max(1, vibrato) * t;
    return {static_cast<float>(std::sin(f * 1.00 + 0.3)), static_cast<float>(std::sin(f * 1.37 + 1.9)),
            static_cast<float>(std::sin(f * 0.83 + 4.1))};
}

}  // namespace

Tween MoveTo(Transform& transform, const glm::vec3& localPosition, double duration) {
    Transform* at = &transform;
    // The getter is read when the tween begins, not here, so a move later in a sequence starts
    // from wherever the earlier steps left the transform.
    return Guard(
        Tween::To<glm::vec3>([at] { return at->LocalPosition(); },
                             [at](glm::vec3 value) { at->SetLocalPosition(value); }, localPosition, duration),
        transform);
}

Tween ScaleTo(Transform& transform, const glm::vec3& localScale, double duration) {
    Transform* at = &transform;
    return Guard(
        Tween::To<glm::vec3>([at] { return at->LocalScale(); },
                             [at](glm::vec3 value) { at->SetLocalScale(value); }, localScale, duration),
        transform);
}

Tween RotateTo(Transform& transform, const glm::quat& localRotation, double duration) {
    Transform* at = &transform;
    return Guard(
        Tween::To<glm::quat>([at] { return at->LocalRotation(); },
                             [at](glm::quat value) { at->SetLocalRotation(value); }, localRotation, duration),
        transform);
}

Tween PunchScale(Transform& transform, const glm::vec3& strength, double duration, int vibrato,
                 float elasticity) {
    Transform* at = &transform;
    const int swings = std::max(1, vibrato);
    return Guard(Tween::Shape<glm::vec3>([at] { return at->LocalScale(); },
                                         [at](glm::vec3 value) { at->SetLocalScale(value); },
                                         [strength, swings, elasticity](const glm::vec3& start, double t) {
                                             // Each swing is half a sine wave: 10 swings give five
                                             // forward and five backward. With strength 0.2, t =
                                             // 0.05 is the first peak and adds 0.2 * 0.95 = 0.19.
                                             double swing = std::sin(std::numbers::pi * swings * t);
                                             if (swing < 0) swing *= elasticity;
                                             // The factor 1 - t fades the swings and is zero at
                                             // the end, which leaves exactly the start scale.
                                             return start + strength * static_cast<float>(swing * (1 - t));
                                         },
                                         duration),
                 transform);
}

Tween ShakePosition(Transform& transform, const glm::vec3& strength, double duration, int vibrato) {
    Transform* at = &transform;
    return Guard(Tween::Shape<glm::vec3>([at] { return at->LocalPosition(); },
                                         [at](glm::vec3 value) { at->SetLocalPosition(value); },
                                         [strength, vibrato](const glm::vec3& start, double t) {
                                             return start +
                                                    strength * Wobble(t, vibrato) * static_cast<float>(1 - t);
                                         },
                                         duration),
                 transform);
}

Tween ShakeRotation(Transform& transform, const glm::vec3& degrees, double duration, int vibrato) {
    Transform* at = &transform;
    return Guard(Tween::Shape<glm::quat>([at] { return at->LocalRotation(); },
                                         [at](glm::quat value) { at->SetLocalRotation(value); },
                                         [degrees, vibrato](const glm::quat& start, double t) {
                                             const glm::vec3 angles =
                                                 degrees * Wobble(t, vibrato) * static_cast<float>(1 - t);
                                             // The offset is multiplied on the right, so it turns
                                             // about the object's own axes as they stood at the
                                             // start.
                                             return start * glm::quat(glm::radians(angles));
                                         },
                                         duration),
                 transform);
}

}  // namespace engine
