/*
 * Starts animator states and calls back when they end, by polling layer 0 each frame through the
 * header's generic queries. Play and SetTrigger act on the animator first, then hand the callback
 * to CallAtEnd, whose watch is shared by the frame handler and the animator's lifetime.
 */
#include "core/ExtensionMethods/AnimationStateExtensionMethods.h"

#include "engine/anim/Animator.h"
#include "engine/scene/World.h"
#include "engine/tasks/Time.h"

#include <memory>

namespace core::AnimationStateExtensionMethods {
namespace {

// The engine's animator as the generic queries see it.
struct EngineMachine {
    const engine::Animator& animator;
    engine::AnimatorStateInfo CurrentStateInfo(int layer) const {
        return animator.GetCurrentStateInfo(layer);
    }
};

// Polls the end of the state once a frame, for as long as the animator lives.
void CallAtEnd(engine::Animator& animator, int stateNameHash, std::function<void()> onEnd) {
    if (!onEnd) return;
    auto* time = animator.World().System<engine::Time>();
    if (!time) return;
    struct Watch {
        StateEndWatch<EngineMachine> end;
        std::function<void()> onEnd;
        engine::Disposable frames;
        bool done = false;
    };
    auto watch = std::make_shared<Watch>(
        Watch{StateEndWatch<EngineMachine>(stateNameHash), std::move(onEnd), {}, false});
    // The handle yields null once the animator is gone, so the handler never touches a dead one.
    engine::Handle<engine::Animator> target = &animator;
    auto frames = time->EveryFrame().Subscribe([watch, target] {
        auto* live = target.Get();
        if (watch->done || !live) return;
        // After arrival, a normalized time of 1.0 still counts as playing and 1.02 as ended; a
        // change to another state also ends the wait.
        if (!watch->end.Ended(EngineMachine{*live})) return;
        watch->done = true;
        // Moved to a local first, so the callback stays callable whatever disposing the
        // subscription releases.
        auto call = std::move(watch->onEnd);
        watch->frames.Dispose();
        call();
    });
    // If the handler finished during Subscribe, watch->frames was still empty then, so the
    // subscription must be ended here.
    if (watch->done)
        frames.Dispose();
    else
        watch->frames = std::move(frames);
    // The frame subscription goes with the animator; a finished watch is dropped by it.
    animator.Lifetime().Add(
        engine::Disposable([watch] { watch->frames.Dispose(); }, [watch] { return watch->done; }));
}

}  // namespace

void Play(engine::Animator& animator, int stateNameHash, std::function<void()> onEnd) {
    animator.Play(stateNameHash);
    CallAtEnd(animator, stateNameHash, std::move(onEnd));
}

void SetTrigger(engine::Animator& animator, int stateNameHash, std::function<void()> onEnd) {
    // One hash names both trigger and state, so onEnd runs only if the two share a name hash.
    animator.SetTrigger(stateNameHash);
    CallAtEnd(animator, stateNameHash, std::move(onEnd));
}

bool IsAnimationPlaying(const engine::Animator& animator, int stateNameHash) {
    return IsAnimationPlaying(EngineMachine{animator}, stateNameHash);
}

bool IsTransitionPlaying(const engine::Animator& animator, int stateNameHash) {
    return IsTransitionPlaying(EngineMachine{animator}, stateNameHash);
}

}  // namespace core::AnimationStateExtensionMethods
