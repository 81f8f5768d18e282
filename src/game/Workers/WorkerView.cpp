/*
 * Shows what a worker is doing: a pose, a bob of the model and a progress bar. Play and Restart
 * store the pose name, which Update turns into the bob on every frame. SetMineProgressValue keeps
 * the progress and scales the fill, while ShowProgress only switches the label.
 */
#include "game/Workers/WorkerView.h"

#include "engine/anim/Animator.h"
#include "engine/assets/Registry.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/tween/Tweens.h"

#include <glm/gtc/constants.hpp>

#include <algorithm>
#include <cmath>

RAILHEAD_COMPONENT(game::WorkerView);

namespace game {

namespace {

struct Bob {
    double height;     // world units
    double perSecond;  // cycles
};

Bob BobOf(std::string_view animation) {
    if (animation == "Walk") return {0.06, 3.0};
    if (animation == "Mine") return {0.1, 1.5};
    return {0.0, 0.0};
}

}  // namespace

void WorkerView::Start() {
    SetMineProgressValue(0.0, false);
    ShowProgress(false);
}

void WorkerView::Play(std::string_view state) {
    if (state == _animation) return;
    _animation = std::string(state);
    // The name is already stored, so the bob changes even when the animator is missing or lacks
    // the state.
    if (_animator && _animator->HasState(engine::Animator::StringToHash(state)))
        _animator->CrossFade(state, PoseBlendSeconds);
}

void WorkerView::Restart(std::string_view state) {
    _animation = std::string(state);
    if (_animator && _animator->HasState(engine::Animator::StringToHash(state))) _animator->Play(state);
}

void WorkerView::SetMineProgressValue(double value, bool animate) {
    value = std::clamp(value, 0.0, 1.0);
    // A tween still running would go on writing the old progress over the new one.
    _barTween.Kill();
    auto* tweens = World().System<engine::Tweens>();
    if (!animate || !tweens) {
        _progress = value;
        ShowBar();
        return;
    }
    // Starts from the progress shown now, so a tween cut short goes on without a jump.
    _barTween = tweens->Play(Lifetime(), engine::Tween::To<double>([this] { return _progress; },
                                                                   [this](double shown) {
                                                                       _progress = shown;
                                                                       ShowBar();
                                                                   },
                                                                   value, BarAnimationSeconds));
}

void WorkerView::ShowProgress(bool shown) {
    _progressShown = shown;
    if (_labelCanvas) _labelCanvas->SetActive(shown);
}

void WorkerView::ShowBar() {
    if (!_progressFill) return;
    glm::vec3 scale = _progressFill->Transform().LocalScale();
    // An empty bar keeps a scale of 0.001, so the x axis never collapses to zero.
    scale.x = static_cast<float>(std::max(_progress, 0.001));
    _progressFill->Transform().SetLocalScale(scale);
}

void WorkerView::Update() {
    if (_labelCanvas && _labelCanvas->ActiveSelf())
        _labelCanvas->Transform().LookAt(Transform().Position() + glm::vec3(0.0f, -1.0f, LabelLookAhead));
    if (!_model) return;
    const Bob bob = BobOf(_animation);
    const double phase = World().Clock().Time() * bob.perSecond * 2.0 * glm::pi<double>();
    glm::vec3 local = _model->Transform().LocalPosition();
    // The absolute value folds each sine cycle into two rises, so Walk at 3 cycles lifts the model
    // 6 times a second, up to 0.06; poses other than Walk and Mine set y to 0.
    local.y = static_cast<float>(bob.height * std::abs(std::sin(phase)));
    _model->Transform().SetLocalPosition(local);
}

}  // namespace game
