#pragma once

#include <concepts>

/// Questions about an animation state machine's layer 0, by the integer hash of a state's name.
namespace core::AnimationStateExtensionMethods {

/// What the queries need of a state machine: the current state of a layer, with its short-name
/// hash and its normalized time (1 is the end of one pass).
template <typename Machine>
concept AnimationStateMachine = requires(const Machine& machine) {
    { machine.CurrentStateInfo(0).shortNameHash } -> std::convertible_to<int>;
    { machine.CurrentStateInfo(0).normalizedTime } -> std::convertible_to<float>;
};

/// The state is current and has not yet run to its end.
template <AnimationStateMachine Machine>
bool IsAnimationPlaying(const Machine& machine, int stateNameHash) {
    auto state = machine.CurrentStateInfo(0);
    return state.normalizedTime <= 1 && state.shortNameHash == stateNameHash;
}

/// Another state is still current: the machine has not yet arrived at this one.
template <AnimationStateMachine Machine>
bool IsTransitionPlaying(const Machine& machine, int stateNameHash) {
    return machine.CurrentStateInfo(0).shortNameHash != stateNameHash;
}

/// Whether a wait for the state's end is over: false while the machine is still moving to the
/// state, then false while the state plays, then true. A `Play` or `SetTrigger` that wants a call
/// at the end polls this once per frame.
template <AnimationStateMachine Machine>
class StateEndWatch {
public:
    explicit StateEndWatch(int stateNameHash) : _hash(stateNameHash) {}

    bool Ended(const Machine& machine) {
        if (!_arrived) {
            if (IsTransitionPlaying(machine, _hash)) return false;
            _arrived = true;
        }
        return !IsAnimationPlaying(machine, _hash);
    }

private:
    int _hash;
    bool _arrived = false;
};

}  // namespace core::AnimationStateExtensionMethods

#include <functional>

namespace engine {
class Animator;
}

namespace core::AnimationStateExtensionMethods {

/// Starts the state on the engine's animator and calls `onEnd` once it has played to its end
/// (checked once a frame). A state that never becomes current never calls it; nor does an
/// animator that goes first.
void Play(engine::Animator& animator, int stateNameHash, std::function<void()> onEnd = {});
/// Sets the trigger with that hash, then calls `onEnd` as `Play` does once its state has played.
void SetTrigger(engine::Animator& animator, int stateNameHash, std::function<void()> onEnd = {});
bool IsAnimationPlaying(const engine::Animator& animator, int stateNameHash);
bool IsTransitionPlaying(const engine::Animator& animator, int stateNameHash);

}  // namespace core::AnimationStateExtensionMethods
