/*
 * Shows a popup view by activating its object and starting its ease-in, and hides it by setting
 * the flag, publishing and then destroying the object. Both tweens are tied to the component's
 * lifetime; without a tween system the popup appears in its final look at once.
 */
#include "core/Popups/Popup.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

#include <stdexcept>

namespace core {

namespace {
constexpr float EaseInStartScale = 0.9f;
}

PopupName Popup::GetPopupName() const { throw std::logic_error("You must override this method."); }

void Popup::Show() {
    Owner().SetActive(true);
    EaseIn();
}

void Popup::Show(const std::shared_ptr<PopupParameters>&) { Show(); }

void Popup::Hide() {
    _isDestroyed = true;
    _onHide.Publish();
    // A listener may already have taken the popup down with its scene.
    if (Alive()) Owner().Destroy();
}

void Popup::EaseIn() {
    auto* tweens = World().System<engine::Tweens>();
    if (!tweens) return;
    if (auto* group = Owner().GetComponent<engine::ui::CanvasGroup>()) {
        // The tween captures a handle, so a step that runs after the group is gone does nothing.
        engine::Handle<engine::ui::CanvasGroup> fading(group);
        auto fade = engine::Tween::FromTo<float>(0.0f, 1.0f, EaseInSeconds, [fading](float alpha) {
            if (auto* live = fading.Get()) live->alpha = alpha;
        });
        fade.SetEase(engine::Ease::OutQuad).SetUnscaled().SetTarget(*group);
        group->alpha = 0.0f;
        tweens->Play(Lifetime(), fade);
    }
    if (auto* panel = _panel.Get()) {
        auto& transform = panel->Owner().Transform();
        // The resting scale is read before shrinking: a panel at scale 2 starts at 1.8 and grows
        // back to 2.
        const glm::vec3 scale = transform.LocalScale();
        transform.SetLocalScale(scale * EaseInStartScale);
        auto grow = engine::ScaleTo(transform, scale, EaseInSeconds);
        grow.SetEase(engine::Ease::OutBack).SetUnscaled();
        tweens->Play(Lifetime(), grow);
    }
}

}  // namespace core
