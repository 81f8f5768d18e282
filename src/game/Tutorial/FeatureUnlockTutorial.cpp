/*
 * Announces an unlocked feature in a popup and flies its icon to the menu element it belongs to.
 * The service opens the popup at once or waits for the home popup; the view records the tutorial
 * as done, activates its page and waits for the page-completed event. The page runs on two timers
 * advanced by Update, first the unlock animation, then the flight, where a negative value means
 * idle. After the page completes, the view hides the popup and lets the tutorial service go on.
 */
#include "game/Tutorial/FeatureUnlockTutorial.h"

#include "core/Audio/AudioIds.h"
#include "core/Audio/IAudioService.h"
#include "core/Popups/IPopupService.h"
#include "core/Popups/PopupEvents.h"
#include "engine/anim/Animator.h"
#include "engine/assets/Registry.h"
#include "engine/base/Log.h"
#include "engine/di/Container.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "game/Tutorial/TutorialObjects.h"
#include "game/Tutorial/TutorialService.h"

#include <algorithm>

RAILHEAD_COMPONENT(game::DialogTutorialUnlockStep);
RAILHEAD_COMPONENT(game::UnlockFeaturePopupView);

namespace game {

namespace {
// Pulls back a little before it goes, as a thrown thing does.
float InBack(float t) {
    constexpr float overshoot = 1.70158f;
    // Halfway, at t = 0.5, this is about -0.088, so the icon sits slightly behind its start; at t
    // = 1 it reaches 1.
    return t * t * ((overshoot + 1.0f) * t - overshoot);
}
}  // namespace

FeatureUnlockTutorialService::FeatureUnlockTutorialService(ITutorialRepository& tutorialRepository,
                                                           core::IPopupService& popupService,
                                                           core::IPopupEvents& popupEvents)
    : _tutorialRepository(tutorialRepository), _popupService(popupService), _popupEvents(popupEvents) {}

bool FeatureUnlockTutorialService::IsAllComplete() const {
    return _tutorialRepository.GetTutorialComplete(TutorialType::StartTutorial);
}

void FeatureUnlockTutorialService::Show(TutorialType type) {
    if (_popupService.IsShowing(core::PopupName::MainMenu)) {
        ShowUnlockPopup(type);
        return;
    }
    _pending.Add(_popupEvents.OnPopupShowEvent()
                     .Where([](const core::PopupRef& popup) {
                         return popup && popup->GetPopupName() == core::PopupName::MainMenu;
                     })
                     .First()
                     .Subscribe([this, type](const core::PopupRef&) { ShowUnlockPopup(type); }));
}

void FeatureUnlockTutorialService::ShowUnlockPopup(TutorialType type) {
    // Ends a wait left from an earlier request, so the next home popup does not open the
    // announcement again.
    _pending.End();
    _popupService.Show(core::PopupName::UnlockFeature, std::make_shared<UnlockFeaturePopupParameters>(type));
}

// Without an animator the length stays 0, which still counts as running, so the next Update moves
// on instead of the page waiting forever.
void DialogTutorialUnlockStep::WaitToComplete() {
    if (_next) _next->Owner().SetActive(false);
    float length = 0.0f;
    if (auto* animator = _animator.Get()) {
        animator->Play(UnlockAnimation, 0);
        length = animator->GetCurrentStateInfo(0).length;
    }
    _animationLeft = std::max(length, 0.0f);
}

void DialogTutorialUnlockStep::Update() {
    const auto seconds = static_cast<float>(Owner().World().Clock().DeltaTime());
    if (_animationLeft >= 0.0f) {
        _animationLeft -= seconds;
        if (_animationLeft <= 0.0f) {
            _animationLeft = -1.0f;
            ShowNext();
        }
    }
    // Checked after the animation, so a flight that ShowNext starts by itself already advances in
    // this same frame.
    if (_flight >= 0.0f) AdvanceFlight(seconds);
}

void DialogTutorialUnlockStep::ShowNext() {
    if (!_next) {
        StartFlight();
        return;
    }
    _next->Owner().SetActive(true);
    // Clearing first keeps one press from starting the flight through several listeners.
    _next->OnClick().RemoveAllListeners();
    _next->OnClick().AddListener([this] { StartFlight(); });
}

void DialogTutorialUnlockStep::StartFlight() {
    if (_next) _next->OnClick().RemoveAllListeners();
    auto* destination =
        TutorialService()
            ? TutorialService()->GetTutorialObject<TutorialUIImage>(_tutorialObjectDestinationId)
            : nullptr;
    engine::ui::RectTransform* target = destination ? destination->Rect() : nullptr;
    engine::ui::RectTransform* icon = _flyingIcon.Get();
    // With nowhere to fly, the page completes at once so that the popup can still close.
    if (!target || !icon || !icon->Owner().Parent()) {
        OnCompleted();
        return;
    }
    auto* parent = engine::ui::RectTransform::Of(*icon->Owner().Parent());
    if (!parent) {
        OnCompleted();
        return;
    }
    // Positions in the icon's parent: where the destination's centre is, and how big it looks.
    const glm::vec2 centre = parent->WindowToLocal(target->LocalToWindowPoint(target->LocalRect().Center()))
                                 .value_or(glm::vec2(0.0f));
    const glm::vec2 corner =
        parent->WindowToLocal(target->LocalToWindowPoint(target->LocalRect().max)).value_or(centre);
    const engine::ui::Rect parentRect = parent->LocalRect();
    // The target is stored relative to the icon's anchor: with a parent from -540 to 540 and
    // anchorMin.x 0, the anchor lies at -540 and a centre at 200 becomes 740. Centre to corner is
    // half the size, so a corner at 230 makes the target 60 wide.
    const glm::vec2 anchor = parentRect.min + (parentRect.max - parentRect.min) * icon->anchorMin;
    _fromPosition = icon->anchoredPosition;
    _fromSize = icon->sizeDelta;
    _toPosition = centre - anchor;
    _toSize = glm::abs(corner - centre) * 2.0f;
    _destinationImage = destination->Image();
    _landed = false;
    _flight = 0.0f;
}

// One clock drives every phase: flight to 0.5 s, growth to scale 1.2 until 0.7 s, back to 1 until
// 0.9 s, then a rest until 1.3 s. At 0.6 s the scale is 1 + 0.2 * 0.1 / 0.2 = 1.1.
void DialogTutorialUnlockStep::AdvanceFlight(float seconds) {
    engine::ui::RectTransform* icon = _flyingIcon.Get();
    _flight += seconds;
    if (!icon) {
        _flight = -1.0f;
        OnCompleted();
        return;
    }
    // Clamped, so the icon stays on its target during the later phases.
    const float fly = std::min(_flight / FlySeconds, 1.0f);
    const float eased = InBack(fly);
    icon->anchoredPosition = _fromPosition + (_toPosition - _fromPosition) * eased;
    icon->sizeDelta = _fromSize + (_toSize - _fromSize) * eased;

    float scale = 1.0f;
    const float popStart = FlySeconds, settleStart = FlySeconds + PopSeconds;
    if (_flight > popStart && _flight <= settleStart) {
        scale = 1.0f + (PopScale - 1.0f) * (_flight - popStart) / PopSeconds;
    } else if (_flight > settleStart) {
        scale = PopScale - (PopScale - 1.0f) * std::min((_flight - settleStart) / SettleSeconds, 1.0f);
    }
    icon->Owner().Transform().SetLocalScale({scale, scale, 1.0f});

    // The flag makes the swap happen once; testing elapsed time alone lets it happen even when a
    // long frame skips past the settling.
    if (!_landed && _flight >= settleStart) {
        _landed = true;
        if (auto* picture = _flyingIconImage.Get())
            if (auto* destination = _destinationImage.Get()) picture->sprite = destination->sprite;
        if (auto* effect = _dropInEffect.Get()) effect->SetActive(true);
    }
    if (_flight >= settleStart + SettleSeconds + PauseSeconds) {
        _flight = -1.0f;
        OnCompleted();
    }
}

void UnlockFeaturePopupView::Construct(ITutorialEvents& tutorialEvents, ITutorialService& tutorialService,
                                       core::IPopupService& popupService, core::IAudioService& audioService) {
    _tutorialEvents = &tutorialEvents;
    _tutorialService = &tutorialService;
    _popupService = &popupService;
    _audioService = &audioService;
}

void UnlockFeaturePopupView::Show(const std::shared_ptr<core::PopupParameters>& parameters) {
    auto unlock = std::dynamic_pointer_cast<UnlockFeaturePopupParameters>(parameters);
    if (!unlock || !_tutorialService) {
        engine::log::Error("The unlock popup was shown without its tutorial; it closes");
        Hide();
        return;
    }
    Popup::Show();
    _tutorialService->SetTutorialComplete(unlock->TutorialType);
    _tutorialService->SetTutorialStepComplete(unlock->TutorialType, 0);
    // Subscribed before Activate, so a completion raised while the page activates is not missed.
    _subscriptions.Add(
        _tutorialEvents->OnTutorialPageCompleted().First().Subscribe([this](const TutorialEventData&) {
            // A local copy, so the last call does not read this view after the popup has been told
            // to hide.
            ITutorialService* service = _tutorialService;
            _subscriptions.End();
            _popupService->Hide(core::PopupName::UnlockFeature);
            service->FinishTutorialAndTryShowNext();
        }));
    if (auto* page = _tutorialPage.Get()) page->Activate();
    _audioService->TryPlay(core::AudioIds::RewardUnlock);
}

}  // namespace game
