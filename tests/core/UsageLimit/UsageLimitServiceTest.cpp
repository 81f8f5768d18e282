/*
 * Checks a limit of three uses per hour, including how it survives restarts, with real timer and
 * limit services over a fake save and a clock that the test moves. A use raises the saved count
 * and the first one starts a timer under the limit's id; when that timer ends, the count returns
 * to 0 and an expiry event follows. Start can be called repeatedly to imitate a restart, with the
 * save and the clock carried over.
 */
#include "core/Timers/ITimeProvider.h"
#include "core/Timers/TimerEvents.h"
#include "core/Timers/TimerService.h"
#include "core/UsageLimit/UsageLimitEvents.h"
#include "core/UsageLimit/UsageLimitService.h"
#include "engine/base/Lifetime.h"
#include "game/FakeCommandApplier.h"
#include "game/SaveGame/TimerRepository.h"
#include "game/UsageLimit/UsageLimitRepository.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

namespace {

/// The wall clock, moved by the test.
struct Clock final : core::ITimeProvider {
    std::int64_t nowMs = 1'700'000'000'000;
    std::int64_t CurrentTimeMilliseconds() const override { return nowMs; }
    std::int64_t CurrentTimeSeconds() const override { return nowMs / 1000; }
};

struct Limits : testing::Test {
    gametest::FakeCommandApplier save;
    game::UsageLimitRepository repository{save};
    std::unique_ptr<core::UsageLimitEvents> events;
    Clock clock;
    game::TimerRepository timerRecords{save};
    core::TimerEvents timerEvents;
    std::unique_ptr<core::TimerService> timers;
    core::LimitsConfig config;
    std::unique_ptr<core::UsageLimitService> service;
    // Start does not clear these lists, so they gather events across restarts.
    std::vector<std::string> reached, expired;
    engine::Lifetime lifetime;

    Limits() {
        auto gems = std::make_shared<core::UsageLimitConfig>();
        gems->Id = "ShopFreeGems";
        gems->MaxCountPerPeriod = 3;
        gems->PeriodInSeconds = 3600;
        config._usageLimits.push_back(gems);
        Start();
    }
    /// The game starts (again): a new timer service restores what the save holds.
    void Start() {
        // The old service object lives until its replacement is assigned further down, after its
        // timers and events are already destroyed. It therefore has to be disposed while both
        // still exist, and before the timers it uses.
        if (service) service->Dispose();
        if (timers) timers->Dispose();
        timers = std::make_unique<core::TimerService>(clock, timerRecords, timerEvents);
        events = std::make_unique<core::UsageLimitEvents>();  // the service ends its events with it
        events->OnMaxCountReached().Subscribe(lifetime,
                                              [this](const std::string& id) { reached.push_back(id); });
        events->OnTimerExpired().Subscribe(lifetime,
                                           [this](const std::string& id) { expired.push_back(id); });
        service = std::make_unique<core::UsageLimitService>(config, repository, *events, *timers);
        service->Initialize();
        service->Register("ShopFreeGems");
    }
    // Moving the clock alone ends no period; the tick afterwards lets the timer service notice the
    // new time.
    void Pass(std::int64_t seconds) {
        clock.nowMs += seconds * 1000;
        timers->Tick();
    }
    ~Limits() override {
        service->Dispose();
        timers->Dispose();
    }
};

TEST_F(Limits, APeriodStartsAtItsFirstUseAndItsEndMakesTheLimitAvailableAgain) {
    service->IncreaseCountFor("ShopFreeGems");
    service->IncreaseCountFor("ShopFreeGems");
    EXPECT_FALSE(service->IsOnCooldown("ShopFreeGems"));
    EXPECT_TRUE(reached.empty());
    EXPECT_TRUE(save.save.TimersSave.Timers.ContainsKey("ShopFreeGems"));  // the period survives a restart
    service->IncreaseCountFor("ShopFreeGems");
    EXPECT_EQ(reached, std::vector<std::string>{"ShopFreeGems"});
    EXPECT_TRUE(service->IsOnCooldown("ShopFreeGems"));
    service->IncreaseCountFor("ShopFreeGems");  // uses past the maximum still count
    EXPECT_EQ(service->GetUsedAmount("ShopFreeGems"), 4);
    // The event is raised again for a use beyond the maximum, so the third and the fourth use each
    // add one entry.
    EXPECT_EQ(reached.size(), 2u);

    // Leaves 90.7 seconds of the period. The time left is reported in whole seconds, rounded down
    // to 90.
    clock.nowMs += 3600'000 - 90'700;
    EXPECT_EQ(service->GetTimeLeft("ShopFreeGems"), 90.0f);
    // 0.7 seconds still remain after this step, and the next one goes 0.3 seconds past the end.
    Pass(90);
    EXPECT_TRUE(expired.empty());
    Pass(1);
    EXPECT_EQ(expired, std::vector<std::string>{"ShopFreeGems"});
    EXPECT_EQ(save.save.UsageLimitSave.Count.At("ShopFreeGems"), 0);
    EXPECT_FALSE(service->IsOnCooldown("ShopFreeGems"));
}

TEST_F(Limits, ARestartKeepsTheCountOfARunningPeriodOnly) {
    for (int i = 0; i < 3; ++i) service->IncreaseCountFor("ShopFreeGems");
    Pass(600);
    Start();  // the period's timer comes back: the count stays
    EXPECT_EQ(service->GetUsedAmount("ShopFreeGems"), 3);
    EXPECT_TRUE(service->IsOnCooldown("ShopFreeGems"));
    // 3600 minus the 600 seconds that passed before the restart: the restored timer continues and
    // does not begin a new hour.
    EXPECT_EQ(service->GetTimeLeft("ShopFreeGems"), 3000.0f);
    clock.nowMs += 4 * 3600'000;  // closed for hours: the period ended meanwhile
    Start();
    // Start subscribes before it initializes the service, so an expiry raised during the start or
    // by this tick is recorded either way.
    timers->Tick();
    EXPECT_EQ(service->GetUsedAmount("ShopFreeGems"), 0);
    EXPECT_EQ(expired, std::vector<std::string>{"ShopFreeGems"});

    save.save.UsageLimitSave.Count.Set("ShopFreeGems", 3);  // a count without its timer
    // The count is at its maximum, but without a running timer there is no cooldown, and the next
    // start drops the count to 0.
    EXPECT_FALSE(service->IsOnCooldown("ShopFreeGems"));
    Start();
    EXPECT_EQ(service->GetUsedAmount("ShopFreeGems"), 0);
}

TEST_F(Limits, AnIdWithoutALimitIsAnErrorAndNeverACooldown) {
    service->Register("Unknown");
    EXPECT_FALSE(service->IsOnCooldown("Unknown"));
    EXPECT_EQ(service->GetMaxAdsPerPeriod("Unknown"), 0);
    service->IncreaseCountFor("Unknown");  // counted with the first limit's period and maximum
    // The 3600 seconds are those of ShopFreeGems, the single limit configured here.
    EXPECT_EQ(service->GetTimeLeft("Unknown"), 3600.0f);
}

}  // namespace
