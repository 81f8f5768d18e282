/*
 * Drives two services through fakes of the platform interfaces, which count calls, keep what they
 * receive and can be told to fail. The revenue service is fed by publishing an ad event and judged
 * by the fake's records and the captured log. The social service is fed by its start-up call and
 * by the hide callback, which the fake stores so that a test can call it in place of the SDK.
 */
#include "core/AdsMediation/AdsEvents.h"
#include "core/LogCapture.h"
#include "engine/scene/World.h"
#include "game/Attribution/AttributionServices.h"
#include "platform/Attribution.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

struct Attribution final : platform::IAttribution {
    std::vector<platform::AdRevenueRecord> records;
    void ReportAdRevenue(const platform::AdRevenueRecord& record) override { records.push_back(record); }
};

struct Social final : platform::ISocialSdk {
    bool initialized = false;
    bool startFails = false;
    int starts = 0;
    int activations = 0;
    // Empty until Initialize has run, and calling an empty std::function throws. The argument is
    // true when the game is shown again and false when it is hidden.
    std::function<void(bool)> onHideGame;
    bool IsInitialized() const override { return initialized; }
    void Initialize(std::function<void()> done, std::function<void(bool)> hide) override {
        ++starts;
        // The result is set before done() runs, because done() is called at once and the service
        // may ask IsInitialized() inside it. A failed start also calls done(), so only the flag
        // tells the two apart.
        initialized = !startFails;
        onHideGame = std::move(hide);
        done();
    }
    void ActivateApp() override { ++activations; }
};

TEST(Singular, EachRevenueEventIsOneRecordAndOneLogLine) {
    core::AdsEvents events;
    Attribution attribution;
    game::SingularService service(events, attribution);
    core::testing::LogCapture log;
    service.Initialize();
    core::AdEvent event;
    event.AdUnitId = "unit";
    event.Placement = "ad_double_resources_android";
    event.Revenue = 0.0123;
    events.OnRewardedAdRevenuePaidEvent().Publish(event);
    ASSERT_EQ(attribution.records.size(), 1u);
    const auto& record = attribution.records[0];
    EXPECT_EQ(record.AdPlatform, "AppLovin");
    EXPECT_EQ(record.Currency, "USD");
    EXPECT_DOUBLE_EQ(record.Revenue, 0.0123);
    EXPECT_EQ(record.AdUnitId, "unit");
    EXPECT_EQ(record.PlacementName, "ad_double_resources_android");
    EXPECT_EQ(log.Infos("[Singular] Sending ad revenue event for ad placement ad_double_resources_android"),
              1);
    service.Dispose();
    // Dispose must end the subscription: the same event published again leaves the count at 1.
    events.OnRewardedAdRevenuePaidEvent().Publish(event);
    EXPECT_EQ(attribution.records.size(), 1u);
}

TEST(Facebook, StartsOnceReportsActivationAndLogsAFailedStart) {
    engine::World world(std::make_shared<engine::SimulatedWallClock>(0), 1);
    Social started;
    // An SDK that is already running must not be started a second time, yet the activation is
    // still reported.
    started.initialized = true;
    game::FacebookService(started, world).Initialize();
    EXPECT_EQ(started.starts, 0);
    EXPECT_EQ(started.activations, 1);

    Social fresh;
    game::FacebookService(fresh, world).Initialize();
    EXPECT_EQ(fresh.starts, 1);
    EXPECT_EQ(fresh.activations, 1);

    core::testing::LogCapture log;
    Social broken;
    broken.startFails = true;
    game::FacebookService(broken, world).Initialize();
    EXPECT_EQ(broken.activations, 0);
    EXPECT_EQ(log.Errors("Failed to Initialize the Facebook SDK"), 1);
}

TEST(Facebook, ShowingTheGameAgainRestoresTheTimeScaleThatHidingFound) {
    engine::World world(std::make_shared<engine::SimulatedWallClock>(0), 1);
    Social sdk;
    game::FacebookService service(sdk, world);
    service.Initialize();
    // All three passes share one service, so a scale kept from an earlier pass would show up: the
    // second must give back 0.0, not the 1.0 of the first.
    for (double before : {1.0, 0.0, 0.5}) {
        world.Clock().SetTimeScale(before);
        // With 1.0 the first hide keeps 1.0 and stops the clock. The second hide finds 0.0, and
        // keeping that instead would leave the game stopped once it is shown.
        sdk.onHideGame(false);
        EXPECT_EQ(world.Clock().TimeScale(), 0.0);
        sdk.onHideGame(false);  // told twice, still the first scale is kept
        sdk.onHideGame(true);
        EXPECT_EQ(world.Clock().TimeScale(), before) << "a paused game stays paused";
    }
}

}  // namespace
