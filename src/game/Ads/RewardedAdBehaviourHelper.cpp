/*
 * Narrows the shared ad events and mediation to one placement. Real videos and the no-ads
 * short-cut both end in the same reward event, so a subscriber needs a single path for paying.
 */
#include "game/Ads/RewardedAdBehaviourHelper.h"

namespace game {

RewardedAdBehaviourHelper::RewardedAdBehaviourHelper(core::IAdsEvents& events,
                                                     core::IAdsMediationService& mediation,
                                                     IAdsRepository& repository, std::string placementId)
    : PlacementID(std::move(placementId)), _events(events), _mediation(mediation), _repository(repository) {}

// Does not check readiness itself; the button asks IsRewardedAdReadyToShow first.
void RewardedAdBehaviourHelper::TryShowAd() { _mediation.ShowRewardedAd(PlacementID); }

engine::Observable<core::AdEvent> RewardedAdBehaviourHelper::OnReceiveReward() {
    return _events.OnRewardedAdReceiveRewardEvent().Where(
        [this](const core::AdEvent& event) { return event.Placement == PlacementID; });
}

bool RewardedAdBehaviourHelper::IsNoAdsActive() const { return _repository.GetNoAdsActive(); }

bool RewardedAdBehaviourHelper::IsRewardedAdReadyToShow() { return _mediation.IsRewardedAdReadyToShow(); }

// The event is shared, so every subscriber filtering on this placement is paid, not just the
// button that was clicked.
void RewardedAdBehaviourHelper::OnWatchClickedWithNoAds() {
    _events.OnRewardedAdReceiveRewardEvent().Publish(core::AdEvent{.Placement = PlacementID});
}

}  // namespace game
