/*
 * Forwards ad revenue to attribution, and starts the social SDK, whose callbacks drive the world's
 * time scale.
 */
#include "game/Attribution/AttributionServices.h"

#include "core/AdsMediation/IAdsEvents.h"
#include "engine/base/Log.h"
#include "engine/scene/World.h"
#include "platform/Attribution.h"

namespace game {

void SingularService::Initialize() {
    _adsEvents.OnRewardedAdRevenuePaidEvent().Subscribe(_subscriptions, [this](const core::AdEvent& event) {
        platform::AdRevenueRecord record{"AppLovin", "USD", event.Revenue, event.AdUnitId, event.Placement};
        engine::log::Info("[Singular] Sending ad revenue event for ad placement {}", event.Placement);
        _attribution.ReportAdRevenue(record);
    });
}

void FacebookService::Initialize() {
    // An SDK that is already running only needs the activation; the callbacks are handed over just
    // on the other path.
    if (_sdk.IsInitialized()) {
        _sdk.ActivateApp();
        return;
    }
    _sdk.Initialize([this] { InitCallback(); }, [this](bool isGameShown) { OnHideGame(isGameShown); });
}

void FacebookService::InitCallback() {
    if (_sdk.IsInitialized())
        _sdk.ActivateApp();
    else
        engine::log::Error("Failed to Initialize the Facebook SDK");
}

void FacebookService::OnHideGame(bool isGameShown) {
    auto& clock = _world.Clock();
    if (!isGameShown) {
        // Saved on the first hide only: with scale 1, a second hide in a row would otherwise save
        // the 0 set below, and showing the game would leave it stopped.
        if (!_scaleWhenHidden) _scaleWhenHidden = clock.TimeScale();
        clock.SetTimeScale(0.0);
        return;
    }
    clock.SetTimeScale(_scaleWhenHidden.value_or(1.0));
    // Emptied so that the next hide saves the scale of its own moment.
    _scaleWhenHidden.reset();
}

}  // namespace game
