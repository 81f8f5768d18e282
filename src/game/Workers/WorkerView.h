#pragma once

// The figure of a worker and its animations.

#include "engine/scene/Component.h"
#include "engine/tween/Tween.h"

#include <boost/describe/class.hpp>

#include <string>
#include <string_view>

namespace engine {
class Animator;
class GameObject;
class NavMeshAgent;
class Time;
class Tweens;
}  // namespace engine

namespace game {

/// The figure of a worker: its walking agent, its pose ("Idle", "Walk", "Mine", shown by a bob of
/// its model and, when it has an animator with a state of that name, by the animator too), and the
/// bar over its head that fills with the load being mined.
class WorkerView final : public engine::Component {
public:
    static constexpr float LabelLookAhead = 1.0f;
    static constexpr double BarAnimationSeconds = 0.25;
    static constexpr float PoseBlendSeconds = 0.1f;

    engine::NavMeshAgent* Agent() const { return _agent; }
    /// Plays a pose, blending the animator into it briefly; a pose already shown goes on.
    void Play(std::string_view state);
    /// Shows a pose at once from its start: a worker told to stop stands still there and then.
    void Restart(std::string_view state);
    const std::string& CurrentAnimation() const { return _animation; }

    void SetMineProgressValue(double value, bool animate);
    void ShowProgress(bool shown);
    double MineProgress() const { return _progress; }
    bool ProgressShown() const { return _progressShown; }

protected:
    void Start() override;
    void Update() override;

private:
    void ShowBar();

    engine::NavMeshAgent* _agent = nullptr;
    engine::GameObject* _model = nullptr;
    engine::Animator* _animator = nullptr;  // optional
    /// The label above the worker that carries the bar; it faces the camera.
    engine::GameObject* _labelCanvas = nullptr;
    /// The bar's fill, scaled along x from 0 to 1.
    engine::GameObject* _progressFill = nullptr;

    std::string _animation = "Idle";
    double _progress = 0.0;
    bool _progressShown = false;
    engine::Tween _barTween;

    BOOST_DESCRIBE_CLASS(WorkerView, (), (), (), (_agent, _model, _animator, _labelCanvas, _progressFill))
};

}  // namespace game
