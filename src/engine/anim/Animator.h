#pragma once

// Keyframed animation clips and the state machine that plays them on an object's children.

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

#include <boost/describe/class.hpp>
#include <boost/describe/enum.hpp>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class GameObject;

/// What a track moves: a child's local position, its rotation (Euler degrees, Y then X then Z)
/// or its scale.
enum class AnimatedProperty { Position, Rotation, Scale };
BOOST_DESCRIBE_ENUM(AnimatedProperty, Position, Rotation, Scale)

struct TrackKey {
    float time = 0.0f;
    glm::vec3 value{0.0f};
};
BOOST_DESCRIBE_STRUCT(TrackKey, (), (time, value))

/// Keys of one property of one object, found by a path of names below the animator's object
/// ("Body/Arm"; empty for the object itself). Between keys the value moves linearly (rotations
/// turn the short way).
struct AnimationTrack {
    std::string path;
    AnimatedProperty property = AnimatedProperty::Position;
    std::vector<TrackKey> keys;
};
BOOST_DESCRIBE_STRUCT(AnimationTrack, (), (path, property, keys))

struct AnimationClip {
    float length = 0.0f;  // seconds; 0 takes the time of the last key
    bool loop = true;
    std::vector<AnimationTrack> tracks;

    float Length() const;
};
BOOST_DESCRIBE_STRUCT(AnimationClip, (), (length, loop, tracks))

struct AnimatorState {
    std::string name;
    AnimationClip clip;
    float speed = 1.0f;
};
BOOST_DESCRIBE_STRUCT(AnimatorState, (), (name, clip, speed))

/// A layer plays one state at a time; a later layer wins over an earlier one for what both move.
struct AnimatorLayer {
    std::vector<AnimatorState> states;
    std::string defaultState;  // empty: the first state
};
BOOST_DESCRIBE_STRUCT(AnimatorLayer, (), (states, defaultState))

/// What a layer is playing.
struct AnimatorStateInfo {
    int shortNameHash = 0;
    float length = 0.0f;          // seconds of one play of the clip, at the state's speed
    float normalizedTime = 0.0f;  // plays so far: 0.5 is half way through the first
    bool loop = false;

    bool IsName(std::string_view name) const;
};

/// Plays keyframed states on the objects below it: a worker walks, idles and swings a pick.
/// States are asked for by the hash of their name (`StringToHash("Walk")`), or by the name itself.
/// A cross-fade blends from the pose of the state that was playing into the new one. Runs on game
/// time, so it stands still while the game is paused.
class Animator : public Component {
public:
    std::vector<AnimatorLayer> layers;
    float speed = 1.0f;
    float triggerFadeSeconds = 0.1f;  // how long a trigger's state blends in

    /// The same number for the same name on every run and machine.
    static int StringToHash(std::string_view name);

    /// Starts the state from `normalizedTime` (0: its start) at once. An unknown state is an error
    /// in the log and changes nothing.
    void Play(int stateHash, int layer = 0, float normalizedTime = 0.0f);
    void Play(std::string_view stateName, int layer = 0, float normalizedTime = 0.0f) {
        Play(StringToHash(stateName), layer, normalizedTime);
    }
    /// Blends into the state over `seconds`, from its start.
    void CrossFade(int stateHash, float seconds, int layer = 0);
    void CrossFade(std::string_view stateName, float seconds, int layer = 0) {
        CrossFade(StringToHash(stateName), seconds, layer);
    }

    /// Sets a trigger: at the next update layer 0 blends, over `triggerFadeSeconds`, into the
    /// state that the trigger is named after (a trigger and its state share a name, so a
    /// designer's "Open" trigger opens). Triggers set before that update count once.
    void SetTrigger(int triggerHash) { _pendingTrigger = triggerHash; }
    void SetTrigger(std::string_view triggerName) { SetTrigger(StringToHash(triggerName)); }

    /// The state the layer plays, or is blending into; it changes as soon as it is asked for.
    AnimatorStateInfo GetCurrentStateInfo(int layer = 0) const;
    bool IsInTransition(int layer = 0) const;
    bool HasState(int stateHash, int layer = 0) const;

    /// Advances by `seconds` and poses the objects; the frame loop calls it through `Update`.
    void Advance(float seconds);

protected:
    void Awake() override;
    void Update() override;

private:
    struct Binding {
        Handle<GameObject> object;
        AnimatedProperty property;
        glm::vec3 restValue{0.0f};
        glm::quat restRotation{1.0f, 0.0f, 0.0f, 0.0f};
    };
    struct Playing {
        int state = -1;  // index in the layer's states; -1 for none
        float time = 0.0f;
    };
    struct LayerRuntime {
        Playing current;
        Playing previous;
        float fade = 0.0f;  // seconds of the running cross-fade; 0 when none
        float fadeElapsed = 0.0f;
    };

    int FindState(int layer, int stateHash) const;
    /// `FindState`, logging an error when the layer has no such state (-1).
    int ReportedState(int layer, int stateHash) const;
    bool ValidLayer(int layer, std::string_view action) const;
    std::size_t Bind(const std::string& path, AnimatedProperty property);
    void Pose();
    void EnsureRuntime();

    std::vector<LayerRuntime> _runtime;
    std::vector<Binding> _bindings;
    std::optional<int> _pendingTrigger;

    BOOST_DESCRIBE_CLASS(Animator, (), (layers, speed, triggerFadeSeconds), (), ())
};

}  // namespace engine
