#pragma once

// The game's one rewarded ad unit, as features see it.

#include <string>

namespace core {

/// The game's one rewarded ad unit: load it, show it with a placement, ask whether it is ready.
/// Outcomes arrive on `IAdsEvents`.
class IAdsMediationService {
public:
    virtual ~IAdsMediationService() = default;
    virtual void LoadRewardedAd() = 0;
    /// The placement comes back in the `Placement` of the display, revenue, reward and hidden events.
    virtual void ShowRewardedAd(const std::string& placement) = 0;
    virtual bool IsRewardedAdReadyToShow() = 0;
    /// Opens the video service's own test screen, for developers.
    virtual void ShowMediationDebugger() = 0;
};

}  // namespace core
