/*
 * Checks how the game reports that the player came back through a notification. The fixture wires
 * a real controller to a simulated device, a stub for usage limits and a recorder for analytics. A
 * test takes focus away, opens a notification on the device, gives focus back and runs frames.
 * After five seconds of game time the notification's identifier should turn up as an event name,
 * once at most for the life of the entry scene.
 */
#include "core/Analytics/IAnalyticsEventsSender.h"
#include "core/UsageLimit/IUsageLimitService.h"
#include "engine/assets/Assets.h"
#include "engine/di/Container.h"
#include "engine/host/TempFolder.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/World.h"
#include "engine/tasks/Time.h"
#include "game/LocalNotifications/LocalNotifications.h"
#include "platform/LocalNotifications.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Answers that nothing is on cooldown or used up, so usage limits cannot hold back what the
// controller does.
struct NoLimits final : core::IUsageLimitService {
    void Register(std::string_view, const core::IUsageLimitConfig*) override {}
    void IncreaseCountFor(std::string_view) override {}
    bool IsOnCooldown(std::string_view) const override { return false; }
    float GetTimeLeft(std::string_view) const override { return 0; }
    int GetUsedAmount(std::string_view) const override { return 0; }
    int GetMaxAdsPerPeriod(std::string_view) const override { return 0; }
    core::ITimerObservable* GetTimer(std::string_view) override { return nullptr; }
};

// Both overloads store the name and drop the parameters, so an event counts the same whichever way
// it is sent.
struct RecordedEvents final : core::IAnalyticsEventsSender {
    std::vector<std::string> names;
    void RecordEvent(std::string_view name) override { names.emplace_back(name); }
    void RecordEvent(std::string_view name, const core::AnalyticsParameters&) override {
        names.emplace_back(name);
    }
};

/// The entry scene's reminders over the desktop's notifications. Scheduling and cancelling are
/// played in the scenarios; the desktop cannot be opened through a notification there.
struct NotificationReturn : testing::Test {
    static constexpr double Frame = 1.0 / 60.0;

    engine::World world{std::make_shared<engine::SimulatedWallClock>(0), 1};
    engine::Time time{world};
    engine::Assets assets;
    TempFolder folder;
    platform::LocalNotifications device{folder.Path()};
    game::NativeLocalNotificationService service{device};
    game::LocalNotificationsEvents events;
    NoLimits limits;
    RecordedEvents analytics;
    // Declared after the objects bound into it, so it is destroyed before they are.
    engine::Container container;
    game::DefaultLocalNotificationsController* controller = nullptr;

    NotificationReturn() {
        // This sets a pointer shared by the whole process, which is why the destructor puts it
        // back to null.
        engine::resources::Use(&assets);
        container.Bind<engine::Time>().FromInstance(time);
        container.Bind<game::ILocalNotificationService>().FromInstance(service);
        container.Bind<game::ILocalNotificationsEvents>().FromInstance(events);
        container.Bind<core::IUsageLimitService>().FromInstance(limits);
        container.Bind<core::IAnalyticsEventsSender>().FromInstance(analytics);
        auto& object = world.CreateScene("Entry").CreateObject("LocalNotifications");
        controller = &object.AddComponent<game::DefaultLocalNotificationsController>();
        auto& config = controller->_notificationsConfig;
        // The third value is the identifier that OpenFrom takes and analytics later shows. The
        // fourth is a delay in minutes, so 24 * 60 = 1440 is one day.
        config._24HoursOfflineData = {"", "", "offline_24", 24 * 60};
        config._36HoursOfflineData = {"", "", "offline_36", 36 * 60};
        config._72HoursOfflineData = {"", "", "offline_72", 72 * 60};
        config._shopFreeGemsByAdData = {"", "", "free_gems", 0};
        // Injection follows the bindings and the config, and the single frame after it lets the
        // controller start before a test touches the focus.
        container.Inject(*controller);
        Run(Frame);
    }
    ~NotificationReturn() override {
        container.Dispose();
        engine::resources::Use(nullptr);
    }

    void Run(double seconds) {
        // The slack keeps rounding from adding a frame: Run(10) is meant to be 600 steps of 1/60
        // s.
        for (double done = 0; done < seconds - 1e-9; done += Frame) world.Frame(Frame);
    }
};

TEST_F(NotificationReturn, AReturnThroughANotificationIsReportedOnceAfterFiveSecondsOfGameTime) {
    world.SetFocus(false);
    // The notification is opened while the game is out of focus, so regaining focus is what the
    // controller sees as the return.
    device.OpenFrom("offline_24");
    world.SetFocus(true);
    world.Clock().SetTimeScale(0.0);  // the game came back paused
    Run(10);
    EXPECT_TRUE(analytics.names.empty()) << "the wait runs on game time";
    world.Clock().SetTimeScale(1.0);
    Run(3);
    world.SetFocus(false);
    device.OpenFrom("offline_36");  // a second return inside the five seconds
    world.SetFocus(true);
    // Game time since the first return is now 3 + 2.5 = 5.5 s. Had the second return restarted the
    // wait, only 2.5 s would have counted and the list would still be empty; had it replaced the
    // first, offline_36 would be listed.
    Run(2.5);
    EXPECT_EQ(analytics.names, std::vector<std::string>{"offline_24"});
    Run(10);
    world.SetFocus(false);
    device.OpenFrom("offline_72");
    world.SetFocus(true);
    // Ten seconds is twice the wait, so a report for offline_72 would have had time to appear.
    Run(10);
    EXPECT_EQ(analytics.names, std::vector<std::string>{"offline_24"}) << "once while the entry scene lives";
}

}  // namespace
