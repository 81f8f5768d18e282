/*
 * Turns the hub's reports into load requests: a closed or undisplayable ad loads at once, a failed
 * load only after a timer. Subscriptions and pending timers share one lifetime, so Dispose ends
 * both.
 */
#include "core/AdsMediation/AdsLoaderService.h"

#include "engine/tasks/Time.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace core {

AdsLoaderService::AdsLoaderService(AdsEvents& events, IAdsMediationService& mediation, engine::Time& time)
    : _events(events), _mediation(mediation), _time(time) {}

void AdsLoaderService::Initialize() {
    // The start signal replays, so this also loads when the service started before we listened.
    _events.OnAdsSDKInitializeSuccess().Subscribe(_subscriptions, [this] { LoadAd(); });
    _events.OnRewardedAdLoadSuccessEvent().Subscribe(_subscriptions, [this] { _retryAttempt = 0; });
    _events.OnRewardedAdLoadFailedEvent().Subscribe(_subscriptions, [this] { OnAdLoadFailed(); });
    _events.OnRewardedAdDisplayFailedEvent().Subscribe(_subscriptions, [this] { LoadAd(); });
    _events.OnRewardedAdHiddenEvent().Subscribe(_subscriptions, [this] { LoadAd(); });
}

void AdsLoaderService::Dispose() { _subscriptions.End(); }

double AdsLoaderService::RetryDelaySeconds(int attempt) {
    // Attempt 1 gives 2 s, 3 gives 8 s, and 6 and 7 both give 64 s; a negative attempt counts as 0
    // and gives 1 s.
    return std::exp2(std::clamp(attempt, 0, MaxRetryExponent));
}

void AdsLoaderService::LoadAd() { _mediation.LoadRewardedAd(); }

void AdsLoaderService::OnAdLoadFailed() {
    // Counted before the delay is computed, so the first failure waits 2 s. The guard avoids
    // signed overflow.
    if (_retryAttempt < std::numeric_limits<int>::max()) ++_retryAttempt;
    _time.Timer(RetryDelaySeconds(_retryAttempt)).Subscribe(_subscriptions, [this] { LoadAd(); });
}

}  // namespace core
