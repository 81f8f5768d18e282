#pragma once

// The toast service and the view of one toast.

#include "core/ToastNotification/IToastService.h"
#include "engine/assets/Assets.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"

#include <boost/describe/class.hpp>
#include <glm/vec2.hpp>

#include <functional>
#include <map>
#include <optional>
#include <string>

namespace engine::ui {
class CanvasGroup;
class RectTransform;
class Text;
}  // namespace engine::ui

namespace core {

/// One toast on screen: its text drifts by `_movementOffset` over the fade and one second more,
/// while its group fades out over the duration, eased by `_fadeCurve`. Both run on unscaled time,
/// so a toast plays while the game is paused.
class ToastView final : public engine::Component {
public:
    void ShowToast(std::string_view message, float duration, glm::vec3 customOffset);
    /// Called when the fade has ended.
    std::function<void()> OnFinish;

protected:
    void Awake() override;

private:
    engine::Handle<engine::ui::Text> _message;
    engine::Handle<engine::ui::RectTransform> _container;
    engine::Handle<engine::ui::CanvasGroup> _canvasGroup;
    glm::vec3 _movementOffset{0.0f, 80.0f, 0.0f};
    std::optional<engine::AnimationCurve> _fadeCurve;
    float _duration = 2.0f;
    glm::vec2 _originalPosition{0.0f};
    engine::Tween _moveTween, _colorTween;

    BOOST_DESCRIBE_CLASS(ToastView, (), (), (),
                         (_message, _container, _canvasGroup, _movementOffset, _fadeCurve))
};

/// The toasts of the game: a component of the entry scene, so they show in every scene. At most
/// one toast is on screen.
class ToastService final : public engine::Component, public IToastService {
public:
    static constexpr const char* DefaultToastKey = "DefaultToast";

    void ShowToast(std::string_view message, float duration, glm::vec3 customOffset = {}) override;

private:
    engine::TemplateRef _toastPrefab;
    std::map<std::string, engine::Handle<ToastView>> _toastViews;

    BOOST_DESCRIBE_CLASS(ToastService, (IToastService), (), (), (_toastPrefab))
};

}  // namespace core
