/*
 * Holds one subject for each kind of ad report and hands it out by reference, so that publisher
 * and listeners meet on the same object without knowing each other. The mediation service
 * publishes here and the loader subscribes; the hub itself neither filters nor reorders anything.
 */
#pragma once

// The hub that carries the ad service's reports.

#include "core/AdsMediation/IAdsEvents.h"

#include <boost/describe/class.hpp>

namespace core {

class AdsEvents final : public IAdsEvents {
public:
    engine::ReplaySubject<engine::Unit>& OnAdsSDKInitializeSuccess() override { return _initializeSuccess; }
    engine::ReplaySubject<engine::Unit>& OnAdsSDKInitializeFailed() override { return _initializeFailed; }
    engine::Subject<AdEvent>& OnRewardedAdLoadSuccessEvent() override { return _loadSuccess; }
    engine::Subject<AdErrorEvent>& OnRewardedAdLoadFailedEvent() override { return _loadFailed; }
    engine::Subject<AdEvent>& OnRewardedAdDisplaySuccessEvent() override { return _displaySuccess; }
    engine::Subject<AdDisplayErrorEvent>& OnRewardedAdDisplayFailedEvent() override { return _displayFailed; }
    engine::Subject<AdEvent>& OnRewardedAdClickedEvent() override { return _clicked; }
    engine::Subject<AdEvent>& OnRewardedAdRevenuePaidEvent() override { return _revenuePaid; }
    engine::Subject<AdEvent>& OnRewardedAdHiddenEvent() override { return _hidden; }
    engine::Subject<AdEvent>& OnRewardedAdReceiveRewardEvent() override { return _receiveReward; }

private:
    // Room for one value is enough, because the mediation service reports its start once, as
    // either success or failure.
    engine::ReplaySubject<engine::Unit> _initializeSuccess{1};
    engine::ReplaySubject<engine::Unit> _initializeFailed{1};
    // From here on nothing is kept: a listener that subscribes after an ad has loaded does not
    // hear of that load.
    engine::Subject<AdEvent> _loadSuccess;
    engine::Subject<AdErrorEvent> _loadFailed;
    engine::Subject<AdEvent> _displaySuccess;
    engine::Subject<AdDisplayErrorEvent> _displayFailed;
    engine::Subject<AdEvent> _clicked;
    engine::Subject<AdEvent> _revenuePaid;
    engine::Subject<AdEvent> _hidden;
    engine::Subject<AdEvent> _receiveReward;

    BOOST_DESCRIBE_CLASS(AdsEvents, (IAdsEvents), (), (), ())
};

}  // namespace core
