#pragma once

// The backend suite's start and its announcement.

#include "core/AdsMediation/IAdsEvents.h"
#include "engine/base/Lifetime.h"
#include "engine/di/Lifecycle.h"
#include "engine/rx/Subject.h"
#include "engine/tasks/Task.h"

#include <boost/describe/class.hpp>

#include <functional>

namespace platform {
class ICrashReporter;
class IHostedAnalytics;
}  // namespace platform

namespace game {

/// Announces that the backend suite has started; a subscriber that comes later still hears it.
class IFirebaseEvents {
public:
    virtual ~IFirebaseEvents() = default;
    virtual engine::ReplaySubject<>& OnFirebaseInitialized() = 0;
};

class FirebaseEvents final : public IFirebaseEvents {
public:
    engine::ReplaySubject<>& OnFirebaseInitialized() override { return _initialized; }

private:
    engine::ReplaySubject<> _initialized{1};

    BOOST_DESCRIBE_CLASS(FirebaseEvents, (IFirebaseEvents), (), (), ())
};

class IFirebaseService {
public:
    virtual ~IFirebaseService() = default;
};

/// Whether the backend suite can run on this device.
enum class DependencyStatus { Available, UnavailableDisabled, UnavailableMissing, UnavailableOther };

/// Starts the backend suite: checks what it depends on, then has the crash reporter (when there is
/// one) record uncaught exceptions as fatal, reports every rewarded-ad payment to the suite's
/// analytics and announces the start. Nothing starts it on its own.
class FirebaseService final : public IFirebaseService, public engine::IDisposable {
public:
    using DependencyCheck = std::function<engine::Task<DependencyStatus>()>;

    FirebaseService(core::IAdsEvents& adsEvents, IFirebaseEvents& events,
                    platform::IHostedAnalytics& analytics, platform::ICrashReporter* crashReporter);
    /// Replaces the dependency check; the local suite has none to fix, so it finds them available.
    void SetDependencyCheck(DependencyCheck check) { _check = std::move(check); }

    /// Completes after one start attempt, successful or not. The service lives with the project,
    /// so it is tried once per process: a later call, from the entry context that a restart
    /// builds, finds the announcement already replaying and does nothing.
    engine::Task<> Initialize();
    void SendAdRevenueAttribution(const core::AdEvent& ad);
    void Dispose() override { _subscriptions.End(); }

private:
    core::IAdsEvents& _adsEvents;
    IFirebaseEvents& _events;
    platform::IHostedAnalytics& _analytics;
    platform::ICrashReporter* _crashReporter;
    DependencyCheck _check;
    bool _tried = false;
    engine::Lifetime _subscriptions;

    BOOST_DESCRIBE_CLASS(FirebaseService, (IFirebaseService, engine::IDisposable), (), (), ())
};

const char* ToString(DependencyStatus status);

}  // namespace game
