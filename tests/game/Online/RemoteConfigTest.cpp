/*
 * Checks how Firebase is started, how ad revenue is reported through it, how remote settings are
 * fetched with retries, and how typed JSON values are read from them. Events drive the code: ad
 * payments reach the recording analytics only once the service has started, and the announcement
 * of that start sets the fetcher going. Fetch outcomes come from the fixture's script and failures
 * are counted in the captured log, so a test pumps frames until a failure shows and only then
 * moves simulated time.
 */
#include "../../platform/Backend/BackendFixture.h"
#include "../SaveGame/SaveTestSupport.h"

#include "core/AdsMediation/AdsEvents.h"
#include "game/Online/FirebaseService.h"
#include "game/Online/RemoteConfig.h"
#include "game/Online/ScheduleEvents.h"
#include "platform/CrashReporter.h"
#include "platform/HostedAnalytics.h"

#include <gtest/gtest.h>

namespace {

struct RecordingAnalytics final : platform::IHostedAnalytics {
    std::vector<std::pair<std::string, platform::AnalyticsParameters>> events;
    engine::Task<> Initialize() override { co_return; }
    bool IsInitialized() const override { return true; }
    void SetCollectionEnabled(bool) override {}
    void LogEvent(std::string_view name, const platform::AnalyticsParameters& parameters) override {
        // The name is copied into a string because the view is only good for the length of the
        // call, while the tests read the events later.
        events.emplace_back(std::string(name), parameters);
    }
    void SetUserId(std::string_view) override {}
};

/// Counts the times it was asked to take uncaught exceptions.
struct FatalReporter final : platform::ICrashReporter {
    int askedForFatal = 0;
    void Log(std::string_view) override {}
    void RecordNonFatal(std::string_view, std::string_view) override {}
    void SetUserId(std::string_view) override {}
    void ReportUncaughtExceptionsAsFatal() override { ++askedForFatal; }
};

struct RemoteConfig : backend_test::BackendFixture {
    std::unique_ptr<backend_test::Device> device = MakeDevice("a", "player-one");
    game::FirebaseEvents firebaseEvents;
    game::RemoteConfigEvents events;
    core::AdsEvents ads;
    RecordingAnalytics analytics;
    FatalReporter crashes;
    // Takes the event sources and both recorders declared above it, so it must stay below them:
    // members are built in order and destroyed in reverse.
    game::FirebaseService firebase{ads, firebaseEvents, analytics, &crashes};
    savetest::LogCapture log;

    // The count covers the whole test and is not reset between fetches, so callers compare against
    // a running total.
    std::size_t Failures() { return log.Count("SaveConfigs was unsuccessful"); }
    void WaitFor(std::size_t failures) {
        // The limit is real time, since the failure arrives while frames are pumped and not at a
        // known simulated moment. On a timeout the loop just returns, which is why callers assert
        // the failure count afterwards.
        const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (Failures() < failures && std::chrono::steady_clock::now() < limit) Frame();
    }
};

TEST_F(RemoteConfig, ReportsAdRevenueOnlyAfterTheStart) {
    // This payment comes before the start and must be dropped, not queued: the later check finds
    // exactly one event, from the second payment.
    ads.OnRewardedAdRevenuePaidEvent().Publish({.NetworkName = "net", .Revenue = 0.5});
    EXPECT_TRUE(analytics.events.empty());
    int announced = 0;
    Await(firebase.Initialize());
    firebaseEvents.OnFirebaseInitialized().Subscribe(owner, [&](engine::Unit) { ++announced; });
    EXPECT_EQ(announced, 1) << "a late subscriber still hears the start";
    EXPECT_EQ(crashes.askedForFatal, 1) << "uncaught exceptions are reported as fatal from the start";
    ads.OnRewardedAdRevenuePaidEvent().Publish(
        {.NetworkName = "net", .Revenue = 0.5, .AdFormat = "REWARDED", .AdUnitIdentifier = "unit"});
    ASSERT_EQ(analytics.events.size(), 1u);
    const auto& [name, parameters] = analytics.events[0];
    EXPECT_EQ(name, "ad_impression");
    const platform::AnalyticsParameters expected{{"ad_platform", std::string("AppLovin")},
                                                 {"ad_source", std::string("net")},
                                                 {"ad_unit_name", std::string("unit")},
                                                 {"ad_format", std::string("REWARDED")},
                                                 {"value", 0.5},
                                                 {"currency", std::string("USD")}};
    EXPECT_EQ(parameters, expected);

    // The service lives with the project: the entry context of a restart asks again, to no effect.
    Await(firebase.Initialize());
    EXPECT_EQ(announced, 1);
    EXPECT_EQ(crashes.askedForFatal, 1);
    // A second subscription made by the repeated start would log this payment twice and give 3
    // events instead of 2.
    ads.OnRewardedAdRevenuePaidEvent().Publish({.NetworkName = "net", .Revenue = 0.5});
    EXPECT_EQ(analytics.events.size(), 2u) << "one report per payment, however often it was started";
    firebase.Dispose();
}

TEST_F(RemoteConfig, AStartWithoutItsDependenciesAnnouncesAndReportsNothing) {
    // The fixture's own service is not started in this test, so anything recorded could only come
    // from this one.
    game::FirebaseService failing{ads, firebaseEvents, analytics, &crashes};
    failing.SetDependencyCheck([]() -> engine::Task<game::DependencyStatus> {
        co_return game::DependencyStatus::UnavailableMissing;
    });
    int announced = 0;
    // Subscribed before the start, so an announcement made during it would be counted as well.
    firebaseEvents.OnFirebaseInitialized().Subscribe(owner, [&](engine::Unit) { ++announced; });
    Await(failing.Initialize());
    EXPECT_EQ(log.Count("Could not resolve all Firebase dependencies: UnavailableMissing"), 1u);
    EXPECT_EQ(announced, 0);
    EXPECT_EQ(crashes.askedForFatal, 0);
    ads.OnRewardedAdRevenuePaidEvent().Publish({.NetworkName = "net", .Revenue = 0.5});
    EXPECT_TRUE(analytics.events.empty());
    failing.Dispose();
}

// Follows the fetcher through three failures, a success, and a later failure. The wait doubles
// with each failure, 6, 12, 24 and then 48 seconds, and a success in between does not bring it
// back to 6.
TEST_F(RemoteConfig, AFailedFetchIsRetriedAfterGrowingWaitsThatAreNotReset) {
    using platform::LocalRemoteConfig;
    game::RemoteConfigFetcherService fetcher(events, firebaseEvents, device->remoteConfig, time);
    fetcher.Initialize();
    int fetched = 0;
    events.OnConfigsFetched().Subscribe(owner, [&](engine::Unit) { ++fetched; });
    // A fetch takes its scripted outcome as it starts, so the outcomes left count the fetches begun.
    script.Next(LocalRemoteConfig::FetchStep, platform::ServiceScript::Outcome::Fail, 3);
    script.Next(LocalRemoteConfig::FetchStep, platform::ServiceScript::Outcome::Normal, 1);
    // Four outcomes are scripted in all, three failures and one success, so 3 still pending means
    // one fetch has begun.
    const auto begun = [&] { return 4 - script.Pending(LocalRemoteConfig::FetchStep); };
    firebaseEvents.OnFirebaseInitialized().Publish();
    EXPECT_EQ(begun(), 1);
    for (const double wait : {6.0, 12.0, 24.0}) {
        SCOPED_TRACE(wait);
        // Each fetch begun so far has failed or is about to, so this number is also the failure
        // total to wait for.
        const int fetches = begun();
        WaitFor(static_cast<std::size_t>(fetches));
        ASSERT_EQ(Failures(), static_cast<std::size_t>(fetches));
        // The wait is real time: it runs on unscaled time, also while the game is paused.
        world.Clock().SetTimeScale(0);
        // Stops a quarter second short of the wait and then goes a quarter past it. For the first
        // wait that is 5.75 s with no new fetch, then 6.25 s with one more.
        Advance(wait - 0.25);
        EXPECT_EQ(begun(), fetches) << "too early";
        Advance(0.5);
        EXPECT_EQ(begun(), fetches + 1);
        world.Clock().SetTimeScale(1);
    }
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (fetched == 0 && std::chrono::steady_clock::now() < limit) Frame();
    EXPECT_EQ(fetched, 1);
    // Four fetches have run, but only the three failed ones are counted as attempts.
    EXPECT_EQ(fetcher.ConnectionAttempts(), 3);

    // The backend starts again, past the cache's age, and the fetch fails: the count goes on, so
    // the wait is 48 s, not 6 s. Disposing the fetcher during that wait ends it.
    wallClock->Advance(13 * 3600.0);
    script.Next(LocalRemoteConfig::FetchStep, platform::ServiceScript::Outcome::Fail, 1);
    // This outcome is there to stay unused: as long as it is pending, no fetch has begun after the
    // failed one.
    script.Next(LocalRemoteConfig::FetchStep, platform::ServiceScript::Outcome::Normal, 1);
    firebaseEvents.OnFirebaseInitialized().Publish();
    WaitFor(4);
    ASSERT_EQ(Failures(), 4u);
    EXPECT_EQ(fetcher.ConnectionAttempts(), 4);
    // Three earlier failures have doubled the first wait three times, 6 to 12 to 24 to 48, so
    // 47.75 s is still just inside it.
    Advance(47.75);
    EXPECT_EQ(script.Pending(LocalRemoteConfig::FetchStep), 1) << "too early";
    fetcher.Dispose();
    // Goes far beyond the quarter second that was left, and the frames after it give a leftover
    // wait the chance to resume and start a fetch.
    Advance(60);
    for (int i = 0; i < 5; ++i) Frame();
    EXPECT_EQ(script.Pending(LocalRemoteConfig::FetchStep), 1) << "a disposed fetcher fetches nothing";
    EXPECT_EQ(fetched, 1);
}

// Separates two kinds of bad input: JSON that does not fit the type leaves the earlier content in
// place, while a parameter that does not exist empties the value.
TEST_F(RemoteConfig, ATypedValueKeepsItsContentWhenTheJsonIsBad) {
    device->store->SetRemoteParameter(
        "schedule", R"({"EventDates":[{"Id":3,"RotationId":1,"StartDate":10,"EndDate":20}]})");
    device->store->SetRemoteParameter("broken", R"({"EventDates":[{"Id":"three"}]})");
    // Fetched parameters take effect when they are activated, so both steps must finish, in this
    // order, before a value is read.
    Await(device->remoteConfig.Fetch(std::chrono::seconds(0)));
    Await(device->remoteConfig.Activate());
    game::FirebaseConfig<game::ScheduleConfig> value;
    value.Initialize("schedule", device->remoteConfig);
    ASSERT_TRUE(value.Value);
    EXPECT_EQ(value.Value->EventDates.at(0).EndDate, 20);
    // The same object is used again on purpose. Its Id of 3 comes from the first parameter and
    // must survive the text "three" where a number is expected.
    value.Initialize("broken", device->remoteConfig);
    ASSERT_TRUE(value.Value);
    EXPECT_EQ(value.Value->EventDates.at(0).Id, 3);
    EXPECT_EQ(log.Count("has received incorrect json"), 1u);
    value.Initialize("missing", device->remoteConfig);
    EXPECT_FALSE(value.Value);
}

}  // namespace
