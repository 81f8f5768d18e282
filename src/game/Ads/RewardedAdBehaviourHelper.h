#pragma once

// One placement's rewarded ads, as a button uses them.

#include "core/AdsMediation/IAdsEvents.h"
#include "core/AdsMediation/IAdsMediationService.h"
#include "game/Ads/IAdsRepository.h"

#include <string>

namespace game {

/// One placement's view of the rewarded ads, for a button: show the video, hear its reward, and
/// the no-ads short-cut that pays through the same channel without a video.
class RewardedAdBehaviourHelper {
public:
    RewardedAdBehaviourHelper(core::IAdsEvents& events, core::IAdsMediationService& mediation,
                              IAdsRepository& repository, std::string placementId);

    std::string PlacementID;

    void TryShowAd();
    /// The rewards of this placement, as long as the helper lives: the filter reads `PlacementID`
    /// at each event.
    engine::Observable<core::AdEvent> OnReceiveReward();
    bool IsNoAdsActive() const;
    bool IsRewardedAdReadyToShow();
    /// Publishes a reward for this placement at once, with nothing else in the event: no video,
    /// revenue or reload follows.
    void OnWatchClickedWithNoAds();

private:
    core::IAdsEvents& _events;
    core::IAdsMediationService& _mediation;
    IAdsRepository& _repository;
};

}  // namespace game
