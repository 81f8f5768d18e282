#pragma once

// What the ad service reports, for the features that listen.

#include "core/AdsMediation/AdEvents.h"
#include "engine/rx/Subject.h"

namespace core {

/// The hub of everything the ad service reports. The two start signals replay, so whoever comes
/// after the start still hears how it went; the others reach only current subscribers. All are
/// published on the main thread.
class IAdsEvents {
public:
    virtual ~IAdsEvents() = default;

    virtual engine::ReplaySubject<engine::Unit>& OnAdsSDKInitializeSuccess() = 0;
    virtual engine::ReplaySubject<engine::Unit>& OnAdsSDKInitializeFailed() = 0;
    virtual engine::Subject<AdEvent>& OnRewardedAdLoadSuccessEvent() = 0;
    virtual engine::Subject<AdErrorEvent>& OnRewardedAdLoadFailedEvent() = 0;
    virtual engine::Subject<AdEvent>& OnRewardedAdDisplaySuccessEvent() = 0;
    virtual engine::Subject<AdDisplayErrorEvent>& OnRewardedAdDisplayFailedEvent() = 0;
    virtual engine::Subject<AdEvent>& OnRewardedAdClickedEvent() = 0;
    virtual engine::Subject<AdEvent>& OnRewardedAdRevenuePaidEvent() = 0;
    virtual engine::Subject<AdEvent>& OnRewardedAdHiddenEvent() = 0;
    /// The player earned the reward of the ad shown with the event's `Placement`.
    virtual engine::Subject<AdEvent>& OnRewardedAdReceiveRewardEvent() = 0;
};

}  // namespace core
