#include "core/UsageLimit/UsageLimitEvents.h"
#include "core/UsageLimit/UsageLimitService.h"
#include "engine/base/Lifetime.h"
#include "game/FakeCommandApplier.h"
#include "game/UsageLimit/UsageLimitRepository.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <stdexcept>

namespace {

/// Timers that end when the test says so; persistent ones survive a "restart" of the service.
class Timers final : public core::ITimerService {
public:
    struct Timer final : core::ITimerObservable, core::ITimerSetup, core::ITimerMemoryOptions {
        std::string id;
        std::int64_t remainingMs = 0;
        bool persistent = false;
        std::vector<std::shared_ptr<core::TimerHandler>> onFinish;
        ITimerObservable& OnFinish(core::TimerHandler handler) override {
            onFinish.push_back(std::make_shared<core::TimerHandler>(std::move(handler)));
            return *this;
        }
        ITimerObservable& AddTo(engine::Lifetime& owner) override {
            std::weak_ptr<core::TimerHandler> last = onFinish.back();
            owner.Add([last] {
                if (auto handler = last.lock()) *handler = nullptr;
            });
            return *this;
        }
        const std::string& Id() const override { return id; }
        ITimerMemoryOptions& Wait(std::int64_t ms) override {
            remainingMs = ms;
            return *this;
        }
        ITimerObservable& AsPersistent() override {
            persistent = true;
            return *this;
        }
        ITimerObservable& AsRuntime() override { return *this; }
    };

    bool IsActive(std::string_view id) const override { return running.contains(std::string(id)); }
    core::ITimerObservable* TryLoadFromPersistence(std::string_view id) override {
        auto saved = records.find(std::string(id));
        if (saved == records.end()) return nullptr;
        auto& timer = running[saved->first] = std::make_unique<Timer>();
        timer->id = saved->first;
        timer->remainingMs = saved->second;
        return timer.get();
    }
    core::ITimerSetup& CreateTimer(std::string_view id) override {
        if (IsActive(id)) throw std::logic_error("Timer with id " + std::string(id) + " already exists!");
        auto& timer = running[std::string(id)] = std::make_unique<Timer>();
        timer->id = id;
        return *timer;
    }
    core::ITimerObservable* GetTimer(std::string_view id) override {
        auto found = running.find(std::string(id));
        return found == running.end() ? nullptr : found->second.get();
    }
    std::int64_t GetRemainingTimeInSeconds(std::string_view id) const override {
        auto found = running.find(std::string(id));
        return found == running.end() ? 0 : found->second->remainingMs / 1000;
    }

    /// The app closes: persistent timers are kept as records.
    void Close() {
        for (auto& [id, timer] : running)
            if (timer->persistent) records[id] = timer->remainingMs;
        running.clear();
    }
    void Finish(const std::string& id) {
        auto timer = std::move(running.at(id));
        running.erase(id);
        records.erase(id);
        for (auto& handler : timer->onFinish)
            if (*handler) (*handler)({id, std::chrono::milliseconds(0)});
    }

    std::map<std::string, std::unique_ptr<Timer>> running;
    std::map<std::string, std::int64_t> records;
};

struct Limits : testing::Test {
    gametest::FakeCommandApplier save;
    game::UsageLimitRepository repository{save};
    core::UsageLimitEvents events;
    Timers timers;
    core::LimitsConfig config;
    std::unique_ptr<core::UsageLimitService> service;
    std::vector<std::string> reached, expired;
    engine::Lifetime lifetime;

    Limits() {
        auto gems = std::make_shared<core::UsageLimitConfig>();
        gems->Id = "ShopFreeGems";
        gems->MaxCountPerPeriod = 3;
        gems->PeriodInSeconds = 3600;
        config._usageLimits.push_back(gems);
        events.OnMaxCountReached().Subscribe(lifetime,
                                             [this](const std::string& id) { reached.push_back(id); });
        events.OnTimerExpired().Subscribe(lifetime, [this](const std::string& id) { expired.push_back(id); });
        Start();
    }
    void Start() {
        if (service) service->Dispose();
        service = std::make_unique<core::UsageLimitService>(config, repository, events, timers);
        service->Initialize();
        service->Register("ShopFreeGems");
    }
};

TEST_F(Limits, APeriodStartsAtItsFirstUseAndItsEndMakesTheLimitAvailableAgain) {
    service->IncreaseCountFor("ShopFreeGems");
    service->IncreaseCountFor("ShopFreeGems");
    EXPECT_FALSE(service->IsOnCooldown("ShopFreeGems"));
    EXPECT_TRUE(reached.empty());
    EXPECT_EQ(timers.running.at("ShopFreeGems")->remainingMs, 3'600'000);
    EXPECT_TRUE(timers.running.at("ShopFreeGems")->persistent);
    service->IncreaseCountFor("ShopFreeGems");
    EXPECT_EQ(reached, std::vector<std::string>{"ShopFreeGems"});
    EXPECT_TRUE(service->IsOnCooldown("ShopFreeGems"));
    service->IncreaseCountFor("ShopFreeGems");  // uses past the maximum still count
    EXPECT_EQ(service->GetUsedAmount("ShopFreeGems"), 4);
    EXPECT_EQ(reached.size(), 2u);

    timers.running.at("ShopFreeGems")->remainingMs = 90'700;
    EXPECT_EQ(service->GetTimeLeft("ShopFreeGems"), 90.0f);
    timers.Finish("ShopFreeGems");
    EXPECT_EQ(expired, std::vector<std::string>{"ShopFreeGems"});
    EXPECT_EQ(save.save.UsageLimitSave.Count.At("ShopFreeGems"), 0);
    EXPECT_FALSE(service->IsOnCooldown("ShopFreeGems"));
}

TEST_F(Limits, ARestartKeepsTheCountOfARunningPeriodOnly) {
    for (int i = 0; i < 3; ++i) service->IncreaseCountFor("ShopFreeGems");
    timers.Close();
    Start();  // the period's timer comes back: the count stays
    EXPECT_EQ(service->GetUsedAmount("ShopFreeGems"), 3);
    EXPECT_TRUE(service->IsOnCooldown("ShopFreeGems"));
    timers.Finish("ShopFreeGems");  // and its end still resets it
    EXPECT_EQ(service->GetUsedAmount("ShopFreeGems"), 0);

    save.save.UsageLimitSave.Count.Set("ShopFreeGems", 3);  // a count without its timer
    EXPECT_FALSE(service->IsOnCooldown("ShopFreeGems"));
    Start();
    EXPECT_EQ(service->GetUsedAmount("ShopFreeGems"), 0);
}

TEST_F(Limits, AnIdWithoutALimitIsAnErrorAndNeverACooldown) {
    service->Register("Unknown");
    EXPECT_FALSE(service->IsOnCooldown("Unknown"));
    EXPECT_EQ(service->GetMaxAdsPerPeriod("Unknown"), 0);
    service->IncreaseCountFor("Unknown");  // counted with the first limit's period and maximum
    EXPECT_EQ(timers.running.at("Unknown")->remainingMs, 3'600'000);
}

}  // namespace
