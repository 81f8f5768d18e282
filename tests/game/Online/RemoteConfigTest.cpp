#include "../../platform/Backend/BackendFixture.h"
#include "../SaveGame/SaveTestSupport.h"

#include "core/AdsMediation/AdsEvents.h"
#include "game/Online/FirebaseService.h"
#include "game/Online/RemoteConfig.h"
#include "game/Online/ScheduleEvents.h"
#include "platform/HostedAnalytics.h"

#include <gtest/gtest.h>

namespace {

struct RecordingAnalytics final : platform::IHostedAnalytics {
    std::vector<std::pair<std::string, platform::AnalyticsParameters>> events;
    engine::Task<> Initialize() override { co_return; }
    bool IsInitialized() const override { return true; }
    void SetCollectionEnabled(bool) override {}
    void LogEvent(std::string_view name, const platform::AnalyticsParameters& parameters) override {
        events.emplace_back(std::string(name), parameters);
    }
};

struct RemoteConfig : backend_test::BackendFixture {
    std::unique_ptr<backend_test::Device> device = MakeDevice("a", "player-one");
    game::FirebaseEvents firebaseEvents;
    game::RemoteConfigEvents events;
    core::AdsEvents ads;
    RecordingAnalytics analytics;
    game::FirebaseService firebase{ads, firebaseEvents, analytics};
    savetest::LogCapture log;

    std::size_t Failures() { return log.Count("SaveConfigs was unsuccessful"); }
    void WaitFor(std::size_t failures) {
        const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (Failures() < failures && std::chrono::steady_clock::now() < limit) Frame();
    }
};

TEST_F(RemoteConfig, ReportsAdRevenueOnlyAfterTheStart) {
    ads.OnRewardedAdRevenuePaidEvent().Publish({.NetworkName = "net", .Revenue = 0.5});
    EXPECT_TRUE(analytics.events.empty());
    int announced = 0;
    Await(firebase.Initialize());
    firebaseEvents.OnFirebaseInitialized().Subscribe(owner, [&](engine::Unit) { ++announced; });
    EXPECT_EQ(announced, 1) << "a late subscriber still hears the start";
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
    firebase.Dispose();
}

TEST_F(RemoteConfig, AFailedFetchIsRetriedAfterGrowingWaitsThatAreNotReset) {
    game::RemoteConfigFetcherService fetcher(events, firebaseEvents, device->remoteConfig, time);
    fetcher.Initialize();
    int fetched = 0;
    events.OnConfigsFetched().Subscribe(owner, [&](engine::Unit) { ++fetched; });
    script.Next(platform::LocalRemoteConfig::FetchStep, platform::ServiceScript::Outcome::Fail, 3);
    firebaseEvents.OnFirebaseInitialized().Publish();
    for (const double wait : {6.0, 12.0, 24.0}) {
        const std::size_t before = Failures();
        WaitFor(before == 0 ? 1 : before);
        const std::size_t now = Failures();
        world.Frame(wait - 0.5);
        for (int i = 0; i < 5; ++i) Frame();
        EXPECT_EQ(fetched, 0);
        if (wait < 24.0) {
            EXPECT_EQ(Failures(), now) << "fetched before " << wait << " s";
        }
        world.Frame(1.0);
        if (wait < 24.0) WaitFor(now + 1);
    }
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (fetched == 0 && std::chrono::steady_clock::now() < limit) Frame();
    EXPECT_EQ(fetched, 1);
    EXPECT_EQ(fetcher.ConnectionAttempts(), 3);
    EXPECT_DOUBLE_EQ(fetcher.NextReconnectDelay(), 48.0);

    // Disposal ends a pending wait: no fetch after it.
    script.Next(platform::LocalRemoteConfig::FetchStep, platform::ServiceScript::Outcome::Fail, 1);
    fetcher.Dispose();
    firebaseEvents.OnFirebaseInitialized().Publish();
    world.Frame(100.0);
    for (int i = 0; i < 5; ++i) Frame();
    EXPECT_EQ(fetched, 1);
}

TEST_F(RemoteConfig, ATypedValueKeepsItsContentWhenTheJsonIsBad) {
    device->store->SetRemoteParameter(
        "schedule", R"({"EventDates":[{"Id":3,"RotationId":1,"StartDate":10,"EndDate":20}]})");
    device->store->SetRemoteParameter("broken", R"({"EventDates":[{"Id":"three"}]})");
    Await(device->remoteConfig.Fetch(std::chrono::seconds(0)));
    Await(device->remoteConfig.Activate());
    game::FirebaseConfig<game::ScheduleConfig> value;
    value.Initialize("schedule", device->remoteConfig);
    ASSERT_TRUE(value.Value);
    EXPECT_EQ(value.Value->EventDates.at(0).EndDate, 20);
    value.Initialize("broken", device->remoteConfig);
    ASSERT_TRUE(value.Value);
    EXPECT_EQ(value.Value->EventDates.at(0).Id, 3);
    EXPECT_EQ(log.Count("has received incorrect json"), 1u);
    value.Initialize("missing", device->remoteConfig);
    EXPECT_FALSE(value.Value);
}

}  // namespace
