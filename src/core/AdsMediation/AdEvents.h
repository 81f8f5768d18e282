#pragma once

// The records of what happened to a rewarded ad.

#include <string>

namespace core {

/// One rewarded ad as the game hears of it: loaded, shown, clicked, paid for, rewarded or closed.
struct AdEvent {
    std::string AdUnitId;
    std::string NetworkName;
    std::string NetworkPlacement;
    std::string Placement;  // what the game passed when it showed the ad
    double Revenue = 0.0;   // US dollars; meaningful on revenue events
    std::string AdFormat;
    std::string AdUnitIdentifier;

    friend bool operator==(const AdEvent&, const AdEvent&) = default;
};

/// Why a load or a display failed.
struct AdErrorEvent {
    std::string AdUnitId;
    int ErrorCode = 0;
    std::string ErrorMessage;
    int MediatedNetworkErrorCode = 0;
    std::string MediatedNetworkErrorMessage;
    std::string AdLoadFailureInfo;

    friend bool operator==(const AdErrorEvent&, const AdErrorEvent&) = default;
};

struct AdDisplayErrorEvent {
    core::AdEvent AdEvent;
    core::AdErrorEvent AdErrorEvent;
};

}  // namespace core
