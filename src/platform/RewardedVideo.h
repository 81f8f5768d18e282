#pragma once

// What the rewarded-video service reports, and the interface the game calls.

#include "engine/rx/Subject.h"

#include <string>

namespace platform {

/// What the video service says about one ad: who served it and where it was shown.
struct AdInfo {
    std::string NetworkName;
    std::string NetworkPlacement;
    std::string Placement;  // the text the game passed to `Show`
    double Revenue = 0.0;   // US dollars, meaningful when the revenue is reported
    std::string AdFormat;
    std::string AdUnitIdentifier;
};

/// Why a load or a display failed.
struct AdErrorInfo {
    int Code = 0;
    std::string Message;
    int MediatedNetworkErrorCode = 0;
    std::string MediatedNetworkErrorMessage;
    std::string AdLoadFailureInfo;
};

struct AdNotice {
    std::string AdUnitId;
    AdInfo Info;
};
struct AdErrorNotice {
    std::string AdUnitId;
    AdErrorInfo Error;
};
struct AdDisplayErrorNotice {
    std::string AdUnitId;
    AdInfo Info;
    AdErrorInfo Error;
};
struct AdRewardNotice {
    std::string AdUnitId;
    std::string RewardLabel;
    int RewardAmount = 0;
    AdInfo Info;
};

/// The device's rewarded-video service: it starts once, loads a video for an ad unit, shows it,
/// and tells what happened through its notifications. Every notification comes on the main thread
/// and never from inside the call that caused it, so a listener may call the service again.
///
/// A shown video ends with `Hidden`; `RewardReceived` comes just before it when the player watched
/// to the end, and not at all when the video was closed early or failed to show.
class IRewardedVideo {
public:
    struct Notifications {
        engine::Subject<bool> Initialized;  // true when the start succeeded
        engine::Subject<AdNotice> Loaded;
        engine::Subject<AdErrorNotice> LoadFailed;
        engine::Subject<AdNotice> Displayed;
        engine::Subject<AdNotice> Clicked;
        engine::Subject<AdDisplayErrorNotice> DisplayFailed;
        engine::Subject<AdNotice> RevenuePaid;
        engine::Subject<AdRewardNotice> RewardReceived;
        engine::Subject<AdNotice> Hidden;
    };

    virtual ~IRewardedVideo() = default;

    virtual Notifications& Events() = 0;
    /// Starts the service; `Initialized` answers once.
    virtual void Initialize() = 0;
    virtual void SetVerboseLogging(bool on) = 0;
    /// The player's privacy answers, which the service keeps for every later request.
    virtual void SetHasUserConsent(bool consented) = 0;
    virtual void SetDoNotSell(bool doNotSell) = 0;
    /// Asks for a video of the ad unit; `Loaded` or `LoadFailed` answers.
    virtual void Load(const std::string& adUnitId) = 0;
    /// Shows the loaded video of the ad unit; `Displayed` or `DisplayFailed` answers.
    virtual void Show(const std::string& adUnitId, const std::string& placement) = 0;
    /// Whether a loaded video of the ad unit is waiting to be shown.
    virtual bool IsReady(const std::string& adUnitId) const = 0;
    /// Opens the service's own test screen: how it started and which ad units have a video.
    virtual void ShowDebugger() = 0;
};

}  // namespace platform
