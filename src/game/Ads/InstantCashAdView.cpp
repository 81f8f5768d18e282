/*
 * Runs a repeating offer as a chain of one-shot timers on the world's time system. Start hides the
 * panel and arms the first wait, ShowAd arms the stay and the slider's ticks, and HideAd arms the
 * next pause. Each step first drops the timers of the step before through the shared subscription
 * list, so just one phase is pending at a time. A reward cuts into the chain from outside by way
 * of HideAd.
 */
#include "game/Ads/InstantCashAdView.h"

#include "core/ExtensionMethods/Notation.h"
#include "core/PlayerWallet/IPlayerWalletService.h"
#include "engine/assets/Registry.h"
#include "engine/di/Container.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/tasks/Time.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Controls.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/Ads/RewardedAdButtonView.h"
#include "game/Conditions/Conditions.h"
#include "game/VisualEffects/IVisualEffectsEvents.h"

#include <algorithm>

RAILHEAD_COMPONENT(game::InstantCashAdView);

namespace game {

void InstantCashAdView::Construct(core::IPlayerWalletService& wallet, IVisualEffectsEvents& effects,
                                  engine::Named<UnlockConfigWrapper, "InstantCashAdUnlockConfig"> unlock) {
    _wallet = &wallet;
    _effects = &effects;
    _unlock = &unlock.Get();
}

void InstantCashAdView::Start() {
    // The reward is bound once and not per offer, so a video that pays after the panel has slid
    // away still adds the coins.
    if (auto* button = _adButton.Get()) button->Init(Placement, [this] { OnInstantCash(); });
    if (auto* slider = _slider.Get()) {
        slider->maxValue = 1.0f;
        slider->interactable = false;  // it shows the time left; nobody drags it
    }
    if (auto* container = _container.Get()) {
        container->SetActive(false);
        if (auto* rect = engine::ui::RectTransform::Of(*container)) rect->anchoredPosition = _hiddenPosition;
    }
    StartTimerIfPossible();
}

void InstantCashAdView::Clear() { _subscriptions.clear(); }

void InstantCashAdView::StartTimerIfPossible() {
    Clear();
    auto* time = World().System<engine::Time>();
    // The unlock is read just here, and only Start calls this: a condition met later does not
    // begin the offers for this component.
    if (!time || !_unlock || !_unlock->IsUnlocked()) return;
    _subscriptions.push_back(time->Timer(_appearEverySeconds).Subscribe([this](engine::Unit) { ShowAd(); }));
}

void InstantCashAdView::ShowAd() {
    Clear();
    auto* time = World().System<engine::Time>();
    if (!time) return;
    _offered = true;
    Slide(_shownPosition);
    if (auto* container = _container.Get()) container->SetActive(true);
    if (auto* button = _adButton.Get()) button->SetInteractable(true);
    // With the default numbers the panel appears at 5 s, leaves at 15 s and returns at 20 s if no
    // video pays.
    _subscriptions.push_back(
        time->Timer(_stayForSeconds).Subscribe([this](engine::Unit) { HideAd(_appearEverySeconds); }));

    if (auto* slider = _slider.Get()) slider->SetValueWithoutNotify(1.0f);
    // At least 1, since the slider divides by it. With a stay of 10 s, 4 s into the offer the
    // slider shows (10 - 4) / 10 = 0.6; the inner max keeps a late tick from going below 0.
    const double stay = std::max(_stayForSeconds, 1);
    const double endTime = World().Clock().Time() + stay;
    _subscriptions.push_back(
        time->Timer(0.0, SliderTickSeconds).Subscribe([this, endTime, stay](std::int64_t) {
            if (auto* text = _amountText.Get()) text->text = core::ToNotationFloor(RewardCoins, "0.##", 2);
            if (auto* slider = _slider.Get())
                slider->SetValueWithoutNotify(
                    static_cast<float>(std::max(endTime - World().Clock().Time(), 0.0) / stay));
        }));
}

// The container stays active and is only moved away, so the slide out remains visible; the button
// is turned off at once so that the leaving panel takes no click. `seconds` is the pause before
// the next offer.
void InstantCashAdView::HideAd(double seconds) {
    Clear();
    _offered = false;
    Slide(_hiddenPosition);
    if (auto* slider = _slider.Get()) slider->SetValueWithoutNotify(0.0f);
    if (auto* button = _adButton.Get()) button->SetInteractable(false);
    auto* time = World().System<engine::Time>();
    if (!time) return;
    _subscriptions.push_back(time->Timer(seconds).Subscribe([this](engine::Unit) { ShowAd(); }));
}

void InstantCashAdView::OnInstantCash() {
    _wallet->AddCurrency("Coins", RewardCoins);
    _effects->OnPlayResourceFXEvent().Publish({"Coins", RewardCoins});
    // Also cancels the pending stay timer, which would otherwise hide the panel again and replace
    // this pause with the ordinary one.
    HideAd(_hideWhenWatchingAdForSeconds);
}

void InstantCashAdView::Slide(glm::vec2 to) {
    auto* container = _container.Get();
    auto* rect = container ? engine::ui::RectTransform::Of(*container) : nullptr;
    if (!rect) return;
    // An unfinished slide must stop first, or two tweens would write the same position.
    _slide.Kill();
    auto* tweens = World().System<engine::Tweens>();
    if (!tweens || _slideSeconds <= 0) {
        rect->anchoredPosition = to;
        return;
    }
    // The tween holds a handle and not the raw pointer because the panel can be destroyed during
    // the slide; the setter then does nothing.
    engine::Handle<engine::ui::RectTransform> target(rect);
    auto tween =
        engine::Tween::To<glm::vec2>([target] { return target ? target->anchoredPosition : glm::vec2(0.0f); },
                                     [target](glm::vec2 position) {
                                         if (auto* alive = target.Get()) alive->anchoredPosition = position;
                                     },
                                     to, _slideSeconds);
    tween.SetEase(engine::Ease::OutQuad);
    _slide = tweens->Play(Lifetime(), std::move(tween));
}

}  // namespace game
