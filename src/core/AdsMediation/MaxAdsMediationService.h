#pragma once

// The rewarded-ad service over the device's video service.

#include "core/AdsMediation/IAdsEvents.h"
#include "core/AdsMediation/IAdsMediationService.h"
#include "engine/base/Lifetime.h"

#include <boost/describe/class.hpp>

#include <string>
#include <string_view>

namespace platform {
class IRewardedVideo;
struct AdInfo;
struct AdErrorInfo;
}  // namespace platform

namespace core {

/// Starts the device's video service on creation and turns each of its notifications about the
/// rewarded ad unit into an event on the hub. The handlers are registered only after a successful
/// start, so after a failed one nothing but `OnAdsSDKInitializeFailed` is ever published.
///
/// The game's service and the one used while developing share this body; see the two below.
class AdsMediationServiceBase : public IAdsMediationService {
public:
    ~AdsMediationServiceBase() override = default;

    void LoadRewardedAd() override;
    void ShowRewardedAd(const std::string& placement) override;
    bool IsRewardedAdReadyToShow() override;
    void ShowMediationDebugger() override;

    static AdEvent CreateAdEventWith(const std::string& adUnitId, const platform::AdInfo& info);
    static AdErrorEvent CreateAdErrorEventWith(const std::string& adUnitId,
                                               const platform::AdErrorInfo& error);
    static AdDisplayErrorEvent CreateAdDisplayErrorWith(const std::string& adUnitId,
                                                        const platform::AdInfo& info,
                                                        const platform::AdErrorInfo& error);

protected:
    struct Variant {
        bool logsEvents;        // the game's service writes a line for six of the notifications
        bool loadsOnStart;      // the development service asks for a video itself once started
        bool reloadsOnDisplay;  // ... and again each time one with a placement is shown
    };

    AdsMediationServiceBase(IAdsEvents& events, platform::IRewardedVideo& video, std::string adUnitId,
                            Variant variant);
    /// Registers for the start and starts the service; called by the final class's constructor.
    void Start();

private:
    void OnSdkInitialized(bool success);
    void InitializeListeners();
    void LogEvent(std::string_view name) const;

    IAdsEvents& _events;
    platform::IRewardedVideo& _video;
    std::string _adUnitId;
    Variant _variant;
    bool _applicationFocus = true;  // only ever printed
    engine::Disposable _initialized;
    engine::Lifetime _lifetime;
};

/// The rewarded ads of the shipped game.
class MaxAdsMediationService final : public AdsMediationServiceBase {
public:
    MaxAdsMediationService(IAdsEvents& events, platform::IRewardedVideo& video, std::string adUnitId);

    BOOST_DESCRIBE_CLASS(MaxAdsMediationService, (IAdsMediationService), (), (), ())
};

/// The variant for development: silent, it loads a video as soon as the service starts (before
/// announcing the start) and again after showing one that names a placement.
class MaxAdsEditorMediationService final : public AdsMediationServiceBase {
public:
    MaxAdsEditorMediationService(IAdsEvents& events, platform::IRewardedVideo& video, std::string adUnitId);

    BOOST_DESCRIBE_CLASS(MaxAdsEditorMediationService, (IAdsMediationService), (), (), ())
};

}  // namespace core
