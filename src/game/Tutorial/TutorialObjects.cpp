/*
 * Makes screen elements findable by tutorial pages: each registers itself under its id in Start
 * and is unregistered in OnDestroy. The accessors give pages the control behind the mark, and the
 * button mark also relays clicks through its own subject.
 */
#include "game/Tutorial/TutorialObjects.h"

#include "engine/assets/Registry.h"
#include "engine/di/Container.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "game/Tutorial/TutorialService.h"

RAILHEAD_COMPONENT(game::TutorialUIObject);
RAILHEAD_COMPONENT(game::TutorialUIButton);
RAILHEAD_COMPONENT(game::TutorialUIImage);
RAILHEAD_COMPONENT(game::TutorialUISlider);

namespace game {

namespace {
// The reference set in the scene wins; otherwise the component on the same object is used. The
// result is null when there is neither, so callers check it.
template <typename T>
T* OwnOrSet(const engine::Handle<T>& set, const engine::Component& component) {
    if (T* found = set.Get()) return found;
    return component.Owner().GetComponent<T>();
}
}  // namespace

void TutorialObjectBase::Start() {
    // Without the tutorial installed nothing is injected, and nothing needs to find the element.
    if (!_tutorialService || _objectId.empty()) return;
    _tutorialService->RegisterTutorialObject(_objectId, *this);
    // OnDestroy relies on this flag: an element that never registered, or whose service has ended
    // and called ForgetService, must not touch the service.
    _registered = true;
}

void TutorialObjectBase::OnDestroy() {
    if (_registered) _tutorialService->UnregisterTutorialObject(_objectId);
}

engine::ui::RectTransform* TutorialUIObject::Rect() const { return OwnOrSet(_rectTransform, *this); }
engine::ui::Button* TutorialUIButton::Button() const { return OwnOrSet(_button, *this); }

void TutorialUIButton::Awake() {
    // Woken before any screen shows itself, so this listener comes first.
    if (auto* button = Button())
        Lifetime().Add(button->OnClick().Subscribe([this] { _onClicked.Publish(); }));
}
engine::ui::Image* TutorialUIImage::Image() const { return OwnOrSet(_image, *this); }
engine::ui::Slider* TutorialUISlider::Slider() const { return OwnOrSet(_slider, *this); }

}  // namespace game
