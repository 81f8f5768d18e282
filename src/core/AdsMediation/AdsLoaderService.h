#pragma once

// Keeps a rewarded ad loaded and ready to show.

#include "core/AdsMediation/AdsEvents.h"
#include "core/AdsMediation/IAdsMediationService.h"
#include "engine/base/Lifetime.h"
#include "engine/di/Lifecycle.h"

#include <boost/describe/class.hpp>

namespace engine {
class Time;
}

namespace core {

/// Keeps a rewarded ad loaded: the first load once the service has started, the next one whenever
/// an ad was closed or could not be shown, and after a failed load another one after 2^min(6, n)
/// seconds of game time, n being the failures since the last success. Failed loads are retried for
/// as long as the game runs.
class AdsLoaderService final : public engine::IInitializable, public engine::IDisposable {
public:
    static constexpr int MaxRetryExponent = 6;  // the wait stops growing at 64 s

    AdsLoaderService(AdsEvents& events, IAdsMediationService& mediation, engine::Time& time);

    void Initialize() override;
    void Dispose() override;

    int RetryAttempt() const { return _retryAttempt; }
    /// The wait after the `attempt`-th failure in a row, in seconds.
    static double RetryDelaySeconds(int attempt);

private:
    void LoadAd();
    void OnAdLoadFailed();

    AdsEvents& _events;
    IAdsMediationService& _mediation;
    engine::Time& _time;
    engine::Lifetime _subscriptions;
    int _retryAttempt = 0;

    BOOST_DESCRIBE_CLASS(AdsLoaderService, (engine::IInitializable, engine::IDisposable), (), (), ())
};

}  // namespace core
