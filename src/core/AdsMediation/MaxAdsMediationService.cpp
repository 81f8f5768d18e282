/*
 * Stands between the device's video service and the game's event hub. Requests go down with the
 * one ad unit id; notifications come back up, are copied into the game's own event types and are
 * published on the hub. The two final classes differ only in the flags they pass to the shared
 * base, and each calls Start from its constructor. Listeners for ad notifications are added once
 * the start has succeeded.
 */
#include "core/AdsMediation/MaxAdsMediationService.h"

#include "engine/base/Log.h"
#include "platform/RewardedVideo.h"

namespace core {

AdsMediationServiceBase::AdsMediationServiceBase(IAdsEvents& events, platform::IRewardedVideo& video,
                                                 std::string adUnitId, Variant variant)
    : _events(events), _video(video), _adUnitId(std::move(adUnitId)), _variant(variant) {}

void AdsMediationServiceBase::Start() {
    // Subscribed before Initialize is called, so that an outcome reported during that call is not
    // missed.
    _initialized = _video.Events().Initialized.Subscribe([this](bool success) { OnSdkInitialized(success); });
    _video.SetVerboseLogging(true);
    _video.Initialize();
}

void AdsMediationServiceBase::LoadRewardedAd() { _video.Load(_adUnitId); }

void AdsMediationServiceBase::ShowRewardedAd(const std::string& placement) {
    _video.Show(_adUnitId, placement);
}

bool AdsMediationServiceBase::IsRewardedAdReadyToShow() { return _video.IsReady(_adUnitId); }

void AdsMediationServiceBase::ShowMediationDebugger() { _video.ShowDebugger(); }

void AdsMediationServiceBase::OnSdkInitialized(bool success) {
    if (success) {
        // The order matters: listeners first, then the optional load, then the announcement. The
        // announcement makes AdsLoaderService request an ad, and the report on either request
        // needs its listener in place.
        InitializeListeners();
        if (_variant.loadsOnStart) LoadRewardedAd();
        _events.OnAdsSDKInitializeSuccess().Publish();
    } else {
        _events.OnAdsSDKInitializeFailed().Publish();
    }
    // Ending this subscription also keeps InitializeListeners from running a second time, which
    // would publish each ad event twice.
    _initialized.Dispose();  // the start is reported once
}

// Each handler captures `this`, so all are registered in `_lifetime`, a member of the same object,
// rather than left to run on their own.
void AdsMediationServiceBase::InitializeListeners() {
    auto& video = _video.Events();
    video.Loaded.Subscribe(_lifetime, [this](const platform::AdNotice& notice) {
        LogEvent("OnAdLoadedEvent");
        _events.OnRewardedAdLoadSuccessEvent().Publish(CreateAdEventWith(notice.AdUnitId, notice.Info));
    });
    video.LoadFailed.Subscribe(_lifetime, [this](const platform::AdErrorNotice& notice) {
        LogEvent("OnAdLoadFailedEvent");
        _events.OnRewardedAdLoadFailedEvent().Publish(CreateAdErrorEventWith(notice.AdUnitId, notice.Error));
    });
    video.Displayed.Subscribe(_lifetime, [this](const platform::AdNotice& notice) {
        LogEvent("OnAdDisplayedEvent");
        _events.OnRewardedAdDisplaySuccessEvent().Publish(CreateAdEventWith(notice.AdUnitId, notice.Info));
    });
    video.Clicked.Subscribe(_lifetime, [this](const platform::AdNotice& notice) {
        LogEvent("OnAdClickedEvent");
        _events.OnRewardedAdClickedEvent().Publish(CreateAdEventWith(notice.AdUnitId, notice.Info));
    });
    // A failed display carries both the ad's details and the error, so listeners can still see
    // which placement was asked for.
    video.DisplayFailed.Subscribe(_lifetime, [this](const platform::AdDisplayErrorNotice& notice) {
        LogEvent("OnAdDisplayFailedEvent");
        _events.OnRewardedAdDisplayFailedEvent().Publish(
            CreateAdDisplayErrorWith(notice.AdUnitId, notice.Info, notice.Error));
    });
    video.RevenuePaid.Subscribe(_lifetime, [this](const platform::AdNotice& notice) {
        LogEvent("OnAdRevenuePaidEvent");
        _events.OnRewardedAdRevenuePaidEvent().Publish(CreateAdEventWith(notice.AdUnitId, notice.Info));
    });
    // The reward's label and amount are the network's; the game pays by placement.
    video.RewardReceived.Subscribe(_lifetime, [this](const platform::AdRewardNotice& notice) {
        _events.OnRewardedAdReceiveRewardEvent().Publish(CreateAdEventWith(notice.AdUnitId, notice.Info));
    });
    video.Hidden.Subscribe(_lifetime, [this](const platform::AdNotice& notice) {
        _events.OnRewardedAdHiddenEvent().Publish(CreateAdEventWith(notice.AdUnitId, notice.Info));
    });
    // A second, separate handler on Displayed, added only for the variant that asks for it. It
    // requests the next video while the current one is on screen; a notice with an empty placement
    // is ignored.
    if (_variant.reloadsOnDisplay) {
        video.Displayed.Subscribe(_lifetime, [this](const platform::AdNotice& notice) {
            if (!notice.Info.Placement.empty()) _video.Load(notice.AdUnitId);
        });
    }
}

void AdsMediationServiceBase::LogEvent(std::string_view name) const {
    if (_variant.logsEvents)
        engine::log::Info("Ads mediation: {}, application focus: {}", name,
                          _applicationFocus ? "True" : "False");
}

AdEvent AdsMediationServiceBase::CreateAdEventWith(const std::string& adUnitId,
                                                   const platform::AdInfo& info) {
    // Designated initializers must follow the declaration order of AdEvent, so reordering that
    // struct means reordering this list. `AdUnitId` comes from the notice, while
    // `AdUnitIdentifier` comes from the ad info.
    return {.AdUnitId = adUnitId,
            .NetworkName = info.NetworkName,
            .NetworkPlacement = info.NetworkPlacement,
            .Placement = info.Placement,
            .Revenue = info.Revenue,
            .AdFormat = info.AdFormat,
            .AdUnitIdentifier = info.AdUnitIdentifier};
}

AdErrorEvent AdsMediationServiceBase::CreateAdErrorEventWith(const std::string& adUnitId,
                                                             const platform::AdErrorInfo& error) {
    return {.AdUnitId = adUnitId,
            .ErrorCode = error.Code,
            .ErrorMessage = error.Message,
            .MediatedNetworkErrorCode = error.MediatedNetworkErrorCode,
            .MediatedNetworkErrorMessage = error.MediatedNetworkErrorMessage,
            .AdLoadFailureInfo = error.AdLoadFailureInfo};
}

AdDisplayErrorEvent AdsMediationServiceBase::CreateAdDisplayErrorWith(const std::string& adUnitId,
                                                                      const platform::AdInfo& info,
                                                                      const platform::AdErrorInfo& error) {
    // Filled by position: the ad first, then the error, as AdDisplayErrorEvent declares them. Both
    // halves carry the same ad unit id.
    return {CreateAdEventWith(adUnitId, info), CreateAdErrorEventWith(adUnitId, error)};
}

// Does not load by itself; the first load comes from AdsLoaderService when it hears the success
// signal.
MaxAdsMediationService::MaxAdsMediationService(IAdsEvents& events, platform::IRewardedVideo& video,
                                               std::string adUnitId)
    : AdsMediationServiceBase(events, video, std::move(adUnitId),
                              {.logsEvents = true, .loadsOnStart = false, .reloadsOnDisplay = false}) {
    // Called in the body, when the base already holds its references and flags, because a start
    // reported during the call reads them at once.
    Start();
}

// Here the service's own loads come on top of those of AdsLoaderService: a video with a placement
// is followed by one request when shown and another when closed.
MaxAdsEditorMediationService::MaxAdsEditorMediationService(IAdsEvents& events,
                                                           platform::IRewardedVideo& video,
                                                           std::string adUnitId)
    : AdsMediationServiceBase(events, video, std::move(adUnitId),
                              {.logsEvents = false, .loadsOnStart = true, .reloadsOnDisplay = true}) {
    Start();
}

}  // namespace core
