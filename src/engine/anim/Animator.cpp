/*
 * Plays keyframed clips on the owner and on objects found by path from it, in layers that can each
 * cross-fade between two states. `layers` is the authored data and `_runtime` the matching
 * playback state, index for index, so `EnsureRuntime` has to run before playback state is touched.
 * `Update` starts a pending trigger's fade and moves the clocks through `Advance`, which ends in
 * `Pose`. `Pose` samples the playing states, blends them and writes the result to the transforms.
 * `_bindings` remembers each animated property together with the value it had when first bound.
 */
#include "engine/anim/Animator.h"

#include "engine/assets/Registry.h"
#include "engine/base/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>

namespace engine {
namespace {

// Applied to a vector, the product turns it about z first, then x, then y. Changing the order
// changes each pose that uses more than one axis.
glm::quat FromEuler(const glm::vec3& degrees) {
    glm::vec3 radians = glm::radians(degrees);
    return glm::angleAxis(radians.y, glm::vec3(0, 1, 0)) * glm::angleAxis(radians.x, glm::vec3(1, 0, 0)) *
           glm::angleAxis(radians.z, glm::vec3(0, 0, 1));
}

// The two keys around `time` and how far between them it is.
struct KeySpan {
    const TrackKey* from;
    const TrackKey* to;
    float t;
};

// Needs at least one key, in ascending time. Times outside the keys hold the first or last one.
// With keys at 0, 1 and 3, time 2 lies between the last two at t = 0.5.
KeySpan Find(const std::vector<TrackKey>& keys, float time) {
    if (time <= keys.front().time) return {&keys.front(), &keys.front(), 0.0f};
    for (std::size_t i = 1; i < keys.size(); ++i) {
        // The strict comparison puts a time equal to a key at the start of the next span. Two keys
        // at the same time therefore make a jump, with the later one used from that moment.
        if (time < keys[i].time) {
            float span = keys[i].time - keys[i - 1].time;
            return {&keys[i - 1], &keys[i], span > 0.0f ? (time - keys[i - 1].time) / span : 1.0f};
        }
    }
    return {&keys.back(), &keys.back(), 0.0f};
}

glm::vec3 SampleVector(const AnimationTrack& track, float time) {
    KeySpan span = Find(track.keys, time);
    return glm::mix(span.from->value, span.to->value, span.t);
}

// Each key becomes a quaternion before blending, and slerp takes the shorter way round. Keys of 0
// and 360 degrees therefore give no turn; a full spin needs keys in between.
glm::quat SampleRotation(const AnimationTrack& track, float time) {
    KeySpan span = Find(track.keys, time);
    return glm::slerp(FromEuler(span.from->value), FromEuler(span.to->value), span.t);
}

// Where in the clip a state that has run `time` seconds is.
float ClipTime(const AnimationClip& clip, float time) {
    float length = clip.Length();
    if (length <= 0.0f) return 0.0f;
    // A looping clip of 2 seconds that has run for 5 is sampled at 1. `fmod` keeps the sign of its
    // input, so negative times are raised to 0 first.
    if (clip.loop) return std::fmod(std::max(time, 0.0f), length);
    return std::clamp(time, 0.0f, length);
}

}  // namespace

// A positive authored length wins, even when keys lie beyond it. Otherwise the latest key of any
// track decides, and a clip without keys has length 0.
float AnimationClip::Length() const {
    if (length > 0.0f) return length;
    float last = 0.0f;
    for (const auto& track : tracks)
        for (const auto& key : track.keys) last = std::max(last, key.time);
    return last;
}

bool AnimatorStateInfo::IsName(std::string_view name) const {
    return Animator::StringToHash(name) == shortNameHash;
}

int Animator::StringToHash(std::string_view name) {
    std::uint32_t hash = 2166136261u;  // 32-bit FNV-1a
    // Read as unsigned char so that bytes above 127 are not sign-extended, which would change the
    // hash between platforms. The multiplication relies on unsigned wrap-around.
    for (unsigned char c : name) {
        hash ^= c;
        hash *= 16777619u;
    }
    return static_cast<int>(hash);
}

void Animator::EnsureRuntime() {
    // Equal sizes mean nothing to do, which makes this cheap enough to call every frame. When
    // layers were added, the existing ones keep their playback and the new ones start in their
    // default state.
    if (_runtime.size() == layers.size()) return;
    std::size_t old = _runtime.size();
    _runtime.resize(layers.size());
    for (std::size_t layer = old; layer < layers.size(); ++layer) {
        const auto& data = layers[layer];
        if (data.states.empty()) continue;
        int state = data.defaultState.empty()
                        ? 0
                        : FindState(static_cast<int>(layer), StringToHash(data.defaultState));
        // An unknown default name gives -1 from `FindState`, and the layer then starts in its
        // first state.
        _runtime[layer].current = Playing{std::max(state, 0), 0.0f};
    }
}

// Indexes `layers` unchecked, so callers validate the layer first. If two states share a name, the
// first one is found.
int Animator::FindState(int layer, int stateHash) const {
    const auto& states = layers[static_cast<std::size_t>(layer)].states;
    for (std::size_t i = 0; i < states.size(); ++i)
        if (StringToHash(states[i].name) == stateHash) return static_cast<int>(i);
    return -1;
}

int Animator::ReportedState(int layer, int stateHash) const {
    int state = FindState(layer, stateHash);
    if (state < 0)
        log::Error("{}: animation layer {} has no state with hash {}", Owner().Name(), layer, stateHash);
    return state;
}

bool Animator::ValidLayer(int layer, std::string_view action) const {
    if (layer >= 0 && static_cast<std::size_t>(layer) < layers.size()) return true;
    log::Error("{}: cannot {} on animation layer {}; it has {} layers", Owner().Name(), action, layer,
               layers.size());
    return false;
}

// A quiet query: unlike `Play`, it logs nothing for a bad layer or an unknown state.
bool Animator::HasState(int stateHash, int layer) const {
    return layer >= 0 && static_cast<std::size_t>(layer) < layers.size() && FindState(layer, stateHash) >= 0;
}

void Animator::Play(int stateHash, int layer, float normalizedTime) {
    if (!ValidLayer(layer, "play")) return;
    EnsureRuntime();
    int state = ReportedState(layer, stateHash);
    if (state < 0) return;
    auto& runtime = _runtime[static_cast<std::size_t>(layer)];
    const auto& data = layers[static_cast<std::size_t>(layer)].states[static_cast<std::size_t>(state)];
    // `normalizedTime` is a fraction of the clip: 0.5 on a 2-second clip starts at 1 second.
    runtime.current = Playing{state, normalizedTime * data.clip.Length()};
    runtime.previous = Playing{};
    runtime.fade = 0.0f;
    // Posing at once shows the new state without waiting for the next `Update`.
    Pose();
}

void Animator::CrossFade(int stateHash, float seconds, int layer) {
    if (!ValidLayer(layer, "cross-fade")) return;
    EnsureRuntime();
    int state = ReportedState(layer, stateHash);
    if (state < 0) return;
    auto& runtime = _runtime[static_cast<std::size_t>(layer)];
    // With no time to fade over, or no state to fade from, this becomes a plain `Play`.
    if (seconds <= 0.0f || runtime.current.state < 0) {
        Play(stateHash, layer);
        return;
    }
    // During a running fade the older state is dropped here, and the new blend starts from the
    // current state's full pose. The target begins at time 0, even when it is the state already
    // playing.
    runtime.previous = runtime.current;
    runtime.current = Playing{state, 0.0f};
    runtime.fade = seconds;
    runtime.fadeElapsed = 0.0f;
}

AnimatorStateInfo Animator::GetCurrentStateInfo(int layer) const {
    AnimatorStateInfo info;
    if (layer < 0 || static_cast<std::size_t>(layer) >= layers.size()) return info;
    const auto& states = layers[static_cast<std::size_t>(layer)].states;
    int index = 0;
    float time = 0.0f;
    // This const method cannot create the runtime entry, so before one exists it reports the
    // default state at time 0.
    if (static_cast<std::size_t>(layer) < _runtime.size()) {
        index = _runtime[static_cast<std::size_t>(layer)].current.state;
        time = _runtime[static_cast<std::size_t>(layer)].current.time;
    } else if (!layers[static_cast<std::size_t>(layer)].defaultState.empty()) {
        index = FindState(layer, StringToHash(layers[static_cast<std::size_t>(layer)].defaultState));
    }
    if (index < 0 || static_cast<std::size_t>(index) >= states.size()) return info;
    const auto& state = states[static_cast<std::size_t>(index)];
    float clipLength = state.clip.Length();
    float rate = std::abs(state.speed * speed);
    info.shortNameHash = StringToHash(state.name);
    // The length is in played seconds: a 2-second clip at state speed 2 and animator speed 1
    // reports 1. At speed 0 the plain clip length avoids a division by zero.
    info.length = rate > 0.0f ? clipLength / rate : clipLength;
    // Not wrapped for loops: a 2-second clip that has run for 5 gives 2.5, two full rounds and a
    // half.
    info.normalizedTime = clipLength > 0.0f ? time / clipLength : 0.0f;
    info.loop = state.clip.loop;
    return info;
}

bool Animator::IsInTransition(int layer) const {
    return layer >= 0 && static_cast<std::size_t>(layer) < _runtime.size() &&
           _runtime[static_cast<std::size_t>(layer)].fade > 0.0f;
}

// The first pose also binds the starting states' tracks, which records the rest values before the
// animation overwrites them.
void Animator::Awake() {
    EnsureRuntime();
    Pose();
}

void Animator::Update() {
    // `exchange` empties the trigger as it is read, so one request starts one fade. It runs before
    // `Advance`, so the fade already receives this frame's time.
    if (auto trigger = std::exchange(_pendingTrigger, std::nullopt))
        CrossFade(*trigger, triggerFadeSeconds, 0);
    Advance(static_cast<float>(World().Clock().DeltaTime()));
}

void Animator::Advance(float seconds) {
    EnsureRuntime();
    for (std::size_t layer = 0; layer < layers.size(); ++layer) {
        auto& runtime = _runtime[layer];
        const auto& states = layers[layer].states;
        auto advance = [&](Playing& playing) {
            if (playing.state < 0 || static_cast<std::size_t>(playing.state) >= states.size()) return;
            // The time keeps growing past the clip's end; `ClipTime` wraps or clamps it when
            // sampling.
            playing.time += seconds * speed * states[static_cast<std::size_t>(playing.state)].speed;
        };
        advance(runtime.current);
        if (runtime.fade > 0.0f) {
            advance(runtime.previous);
            // The fade counts unscaled `seconds`, so the speeds that drive the clips neither
            // shorten nor lengthen it.
            runtime.fadeElapsed += seconds;
            if (runtime.fadeElapsed >= runtime.fade) {
                runtime.fade = 0.0f;
                // Once the fade is over, the old state is cleared and no longer sampled.
                runtime.previous = Playing{};
            }
        }
    }
    Pose();
}

// Returns an index rather than a pointer, because `_bindings` can grow while a pose is being
// sampled. The rest value is taken on the first binding and reused afterwards; taking it again
// later would record an animated value as the rest pose.
std::size_t Animator::Bind(const std::string& path, AnimatedProperty property) {
    GameObject* object = path.empty() ? &Owner() : Owner().FindByPath(path);
    for (std::size_t i = 0; i < _bindings.size(); ++i)
        if (_bindings[i].object.Get() == object && _bindings[i].property == property) return i;
    Binding binding{Handle<GameObject>(object), property};
    if (object) {
        const auto& transform = object->Transform();
        binding.restValue =
            property == AnimatedProperty::Scale ? transform.LocalScale() : transform.LocalPosition();
        binding.restRotation = transform.LocalRotation();
    } else {
        // The missing object still gets a binding. Later lookups of that property that find no
        // object match it above, so the warning does not repeat every frame.
        log::Warning("{}: the animation track '{}' names no object", Owner().Name(), path);
    }
    _bindings.push_back(binding);
    return _bindings.size() - 1;
}

void Animator::Pose() {
    // Each bound property starts from its rest value; layers then write over it in order, each
    // blending its old state into its new one.
    struct Value {
        glm::vec3 vector;
        glm::quat rotation;
        bool touched = false;
    };
    std::vector<Value> values;
    auto sampleState = [&](const AnimatorState& state, float time, std::vector<Value>& out) {
        float clipTime = ClipTime(state.clip, time);
        for (const auto& track : state.clip.tracks) {
            if (track.keys.empty()) continue;
            std::size_t index = Bind(track.path, track.property);
            // `Bind` may just have added an entry, so the output grows to keep `index` in range.
            if (out.size() < _bindings.size()) out.resize(_bindings.size());
            if (track.property == AnimatedProperty::Rotation) {
                out[index].rotation = SampleRotation(track, clipTime);
            } else {
                out[index].vector = SampleVector(track, clipTime);
            }
            out[index].touched = true;
        }
    };
    for (std::size_t layer = 0; layer < layers.size() && layer < _runtime.size(); ++layer) {
        const auto& runtime = _runtime[layer];
        const auto& states = layers[layer].states;
        auto valid = [&](const Playing& playing) {
            return playing.state >= 0 && static_cast<std::size_t>(playing.state) < states.size();
        };
        if (!valid(runtime.current)) continue;
        std::vector<Value> next;
        sampleState(states[static_cast<std::size_t>(runtime.current.state)], runtime.current.time, next);
        // Weight is the share of the new state: 0.1 seconds into a 0.4-second fade it is 0.25. The
        // old state's clip keeps running meanwhile.
        if (runtime.fade > 0.0f && valid(runtime.previous)) {
            std::vector<Value> before;
            sampleState(states[static_cast<std::size_t>(runtime.previous.state)], runtime.previous.time,
                        before);
            float weight = std::clamp(runtime.fadeElapsed / runtime.fade, 0.0f, 1.0f);
            // The two states can have bound different numbers of tracks, so both lists are brought
            // to the same size before they are compared index by index.
            next.resize(_bindings.size());
            before.resize(_bindings.size());
            for (std::size_t i = 0; i < _bindings.size(); ++i) {
                if (!next[i].touched && !before[i].touched) continue;
                // What one state leaves alone it holds at the rest pose, so the blend stays smooth.
                auto from = before[i], to = next[i];
                if (!from.touched) from = Value{_bindings[i].restValue, _bindings[i].restRotation, true};
                if (!to.touched) to = Value{_bindings[i].restValue, _bindings[i].restRotation, true};
                // A property moved to 10 by the old state, resting at 0 and absent from the new
                // one, stands at 7.5 when the weight is 0.25.
                next[i] = Value{glm::mix(from.vector, to.vector, weight),
                                glm::slerp(from.rotation, to.rotation, weight), true};
            }
        }
        values.resize(_bindings.size());
        for (std::size_t i = 0; i < next.size(); ++i)
            if (next[i].touched) values[i] = next[i];
    }
    // Writing happens after all layers are merged, so each bound property is set at most once per
    // pose. One that no playing state touched keeps what its transform already holds.
    for (std::size_t i = 0; i < values.size() && i < _bindings.size(); ++i) {
        if (!values[i].touched) continue;
        GameObject* object = _bindings[i].object.Get();
        // Covers bindings whose path named no object.
        if (!object) continue;
        auto& transform = object->Transform();
        switch (_bindings[i].property) {
            case AnimatedProperty::Position:
                transform.SetLocalPosition(values[i].vector);
                break;
            case AnimatedProperty::Rotation:
                transform.SetLocalRotation(values[i].rotation);
                break;
            case AnimatedProperty::Scale:
                transform.SetLocalScale(values[i].vector);
                break;
        }
    }
}

}  // namespace engine

RAILHEAD_COMPONENT(engine::Animator);
