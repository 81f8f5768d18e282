/*
 * Turns a click into a reward in two separate steps. Init subscribes to the click and to the
 * placement's reward; the click only starts a video or publishes the no-ads reward, and the
 * payment arrives later or at once through the reward subscription. Injection must come before
 * Init, and Init before a click has any effect.
 */
#include "game/Ads/RewardedAdButtonView.h"

#include "core/Localization/QuenbryLocalization.h"
#include "core/ToastNotification/IToastService.h"
#include "engine/assets/Registry.h"
#include "engine/base/Log.h"
#include "engine/di/Container.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Controls.h"

RAILHEAD_COMPONENT(game::RewardedAdButtonView);

namespace game {

void RewardedAdButtonView::Construct(core::IToastService& toastService, IAdsRepository& adsRepository,
                                     core::IAdsMediationService& adsMediationService,
                                     core::IAdsEvents& adsEvents) {
    _toastService = &toastService;
    _adsRepository = &adsRepository;
    _adsMediationService = &adsMediationService;
    _adsEvents = &adsEvents;
}

void RewardedAdButtonView::Init(std::string placementId, std::function<void()> applyRewards) {
    if (!_adsEvents) throw std::logic_error("RewardedAdButtonView: Init before it was injected");
    // Must end before the helper is replaced below: the filter of the old subscription reads the
    // placement from the old helper.
    _rewardSubscription.Dispose();
    _helper = std::make_unique<RewardedAdBehaviourHelper>(*_adsEvents, *_adsMediationService, *_adsRepository,
                                                          std::move(placementId));
    _rewardSubscription = _helper->OnReceiveReward().Subscribe([applyRewards = std::move(applyRewards)] {
        // An empty std::function throws when called, so a button bound without a reward does
        // nothing here.
        if (applyRewards) applyRewards();
    });
    // Without this, a second Init would leave two click handlers, and one click would act twice.
    _clickSubscription.Dispose();
    _clickSubscription = _adButton->OnClick().Subscribe([this] { ShowAdOrToast(); });
}

void RewardedAdButtonView::SetInteractable(bool interactable) { _adButton->interactable = interactable; }

void RewardedAdButtonView::ShowAdOrToast() {
    if (!_helper) return;
    // Comes before the readiness test so that a no-ads player is paid even when no video is
    // loaded.
    if (_helper->IsNoAdsActive()) {
        _helper->OnWatchClickedWithNoAds();
    } else if (_helper->IsRewardedAdReadyToShow()) {
        _helper->TryShowAd();
    } else {
        ShowAdNotAvailableToast();
    }
}

void RewardedAdButtonView::ShowAdNotAvailableToast() {
    const std::string text = core::QuenbryLocalization::Get(core::Keys::AdsNotAvailable, NotAvailableTable);
    _toastService->ShowToast(text, NotAvailableToastSeconds);
}

void RewardedAdButtonView::Awake() {
    // A button set by the layout wins. Init and SetInteractable use the handle unchecked, so it
    // has to be filled before either is called.
    if (!_adButton) _adButton = Owner().GetComponent<engine::ui::Button>();
}

void RewardedAdButtonView::OnDestroy() {
    _rewardSubscription.Dispose();
    _clickSubscription.Dispose();
}

}  // namespace game
