/*
 * Starts the backend suite in one pass: dependency check, crash reporting, ad revenue
 * subscription, then the announcement. A failed check ends the pass before any of the later steps,
 * so listeners hear nothing. The subscription lives in `_subscriptions` until `Dispose` ends it.
 */
#include "game/Online/FirebaseService.h"

#include "engine/base/Log.h"
#include "platform/CrashReporter.h"
#include "platform/HostedAnalytics.h"

namespace game {

namespace {
// A coroutine without a suspension of its own, so the default check has the same awaitable type as
// a replacement.
engine::Task<DependencyStatus> NothingToFix() { co_return DependencyStatus::Available; }
}  // namespace

const char* ToString(DependencyStatus status) {
    switch (status) {
        case DependencyStatus::Available:
            return "Available";
        case DependencyStatus::UnavailableDisabled:
            return "UnavailableDisabled";
        case DependencyStatus::UnavailableMissing:
            return "UnavailableMissing";
        case DependencyStatus::UnavailableOther:
            return "UnavailableOther";
    }
    return "Unknown";
}

FirebaseService::FirebaseService(core::IAdsEvents& adsEvents, IFirebaseEvents& events,
                                 platform::IHostedAnalytics& analytics,
                                 platform::ICrashReporter* crashReporter)
    : _adsEvents(adsEvents),
      _events(events),
      _analytics(analytics),
      _crashReporter(crashReporter),
      _check(&NothingToFix) {}

engine::Task<> FirebaseService::Initialize() {
    if (_tried) co_return;
    // Set before the first `co_await`, so a second call made while the check is still pending
    // returns at once. It also stays set after a failed check.
    _tried = true;
    const DependencyStatus status = co_await _check();
    if (status != DependencyStatus::Available) {
        engine::log::Error("Could not resolve all Firebase dependencies: {}", ToString(status));
        co_return;
    }
    if (_crashReporter) _crashReporter->ReportUncaughtExceptionsAsFatal();
    _adsEvents.OnRewardedAdRevenuePaidEvent().Subscribe(
        _subscriptions, [this](const core::AdEvent& ad) { SendAdRevenueAttribution(ad); });
    // Published last, so crash reporting and the revenue subscription are in place before
    // listeners react.
    _events.OnFirebaseInitialized().Publish();
}

// Platform and currency are fixed; `ad.Revenue` goes out unconverted and is therefore labelled as
// US dollars.
void FirebaseService::SendAdRevenueAttribution(const core::AdEvent& ad) {
    _analytics.LogEvent("ad_impression", {{"ad_platform", std::string("AppLovin")},
                                          {"ad_source", ad.NetworkName},
                                          {"ad_unit_name", ad.AdUnitIdentifier},
                                          {"ad_format", ad.AdFormat},
                                          {"value", ad.Revenue},
                                          {"currency", std::string("USD")}});
}

}  // namespace game
