/*
 * Shows one toast at a time, which drifts and fades on unscaled time and is then destroyed. The
 * service keeps the live view under a single key, makes one from the template when there is none,
 * and hands it the text. The view runs two tweens, and the end of the fade calls OnFinish, through
 * which the service forgets and destroys the toast.
 */
#include "core/ToastNotification/ToastService.h"

#include "engine/assets/Registry.h"
#include "engine/base/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

RAILHEAD_COMPONENT(core::ToastView);
RAILHEAD_COMPONENT(core::ToastService);

namespace core {

namespace {
// A 2 second toast drifts over 3 seconds, so with OutQuad it has covered 1 - (1/3)^2 = 8/9 of the
// way when the fade ends and is still moving.
constexpr double DriftBeyondFadeSeconds = 1.0;
}

void ToastView::Awake() {
    // Each show starts from this rest position, so restarting a drifting toast does not add up its
    // offsets.
    if (auto* container = _container.Get()) _originalPosition = container->anchoredPosition;
}

void ToastView::ShowToast(std::string_view message, float duration, glm::vec3 customOffset) {
    // Tweens of an earlier show would go on writing position and alpha, and the old fade could end
    // the new toast early.
    _moveTween.Kill();
    _colorTween.Kill();
    auto* container = _container.Get();
    if (auto* text = _message.Get()) text->text = std::string(message);
    if (!container) return;
    container->Owner().SetActive(true);
    const glm::vec2 offset(customOffset);
    container->anchoredPosition = _originalPosition + offset;
    _duration = duration;

    auto* tweens = World().System<engine::Tweens>();
    if (!tweens) {
        engine::log::Error("{}: toasts need the world's tweens", DebugName());
        return;
    }
    engine::Handle<engine::ui::RectTransform> moving(container);
    _moveTween = tweens->Play(
        Lifetime(), engine::Tween::FromTo<glm::vec2>(container->anchoredPosition,
                                                     _originalPosition + glm::vec2(_movementOffset) + offset,
                                                     _duration + DriftBeyondFadeSeconds,
                                                     [moving](glm::vec2 at) {
                                                         if (auto* live = moving.Get())
                                                             live->anchoredPosition = at;
                                                     })
                        .SetEase(engine::Ease::OutQuad)
                        .SetUnscaled()
                        .SetTarget(*container));

    auto* group = _canvasGroup.Get();
    if (!group) return;
    group->alpha = 1.0f;
    engine::Handle<engine::ui::CanvasGroup> fading(group);
    auto fade = engine::Tween::FromTo<float>(group->alpha, 0.0f, _duration, [fading](float alpha) {
        if (auto* live = fading.Get()) live->alpha = alpha;
    });
    // Without a curve of its own the fade is slow at first: InQuad leaves alpha at 1 - 0.25 = 0.75
    // at half time.
    if (_fadeCurve)
        fade.SetEase(*_fadeCurve);
    else
        fade.SetEase(engine::Ease::InQuad);
    fade.SetUnscaled().SetTarget(*group).OnComplete([this] {
        if (OnFinish) OnFinish();
    });
    _colorTween = tweens->Play(Lifetime(), fade);
}

void ToastService::ShowToast(std::string_view message, float duration, glm::vec3 customOffset) {
    ToastView* view = nullptr;
    if (auto found = _toastViews.find(DefaultToastKey); found != _toastViews.end())
        view = found->second.Get();
    if (!view) {
        if (!_toastPrefab) {
            engine::log::Error("{}: no toast template is set", DebugName());
            return;
        }
        auto& made = _toastPrefab.Instantiate(Owner());
        view = made.GetComponent<ToastView>();
        if (!view) {
            engine::log::Error("{}: the toast template {} has no ToastView", DebugName(),
                               _toastPrefab.Name());
            made.Destroy();
            return;
        }
        // Replaces a dead handle left under the key, which a plain insert would keep.
        _toastViews.insert_or_assign(DefaultToastKey, engine::Handle<ToastView>(view));
    }
    engine::Handle<ToastView> handle(view);
    view->OnFinish = [this, handle] {
        // Forgotten before it is destroyed, so the next call makes a new toast.
        _toastViews.erase(DefaultToastKey);
        if (auto* live = handle.Get()) live->Owner().Destroy();
    };
    view->ShowToast(message, duration, customOffset);
}

}  // namespace core
