/*
 * Checks that installing the game's ads registers the shop's free gems limit when the container
 * starts, and that the shipped limits hold usable numbers under the same id. The first half runs
 * against a recording fake, the second loads the real asset, and the shared id ties them together.
 */
#include "core/UsageLimit/LimitsConfig.h"
#include "engine/assets/Assets.h"
#include "engine/di/Container.h"
#include "game/Ads/AdUsageLimitConfig.h"
#include "game/Ads/GameAdsInstaller.h"
#include "game/Ads/GameAdsService.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct RegisteredLimits final : core::IUsageLimitService {
    std::vector<std::string> registered;
    void Register(std::string_view id, const core::IUsageLimitConfig* config) override {
        // The caller hands over the id alone; a config passed along would fail here.
        EXPECT_EQ(config, nullptr);
        registered.emplace_back(id);
    }
    void IncreaseCountFor(std::string_view) override {}
    bool IsOnCooldown(std::string_view) const override { return false; }
    float GetTimeLeft(std::string_view) const override { return 0; }
    int GetUsedAmount(std::string_view) const override { return 0; }
    int GetMaxAdsPerPeriod(std::string_view) const override { return 0; }
    core::ITimerObservable* GetTimer(std::string_view) override { return nullptr; }
};

TEST(GameAds, TheShopsFreeGemsLimitIsRegisteredAtStartFromTheShippedLimits) {
    RegisteredLimits limits;
    engine::Container container;
    container.Bind<core::IUsageLimitService>().FromInstance(limits);
    container.Install<game::GameAdsInstaller>();
    // Registration is expected from this call, with nothing resolved by hand before it. Comparing
    // the whole list also catches a second registration.
    container.Initialize();
    EXPECT_EQ(limits.registered, std::vector<std::string>{"ShopFreeGems"});
    EXPECT_TRUE(container.TryResolve<game::IGameAdsService>());
    container.Dispose();

    // The count and the period come from the ad limit the designers listed under that id.
    engine::Assets shipped;
    const auto config = shipped.Load<core::LimitsConfig>("AllLimitsConfig");
    // The cast gives null if the entry is missing or of another kind, so it is asserted before
    // use.
    const auto* gems = dynamic_cast<const game::AdUsageLimitConfig*>(config->GetDataFor("ShopFreeGems"));
    ASSERT_TRUE(gems);
    EXPECT_EQ(gems->GetId(), "ShopFreeGems");
    EXPECT_GT(gems->GetMaxCountPerPeriod(), 0);
    EXPECT_GT(gems->GetPeriodInSeconds(), 0);
}

}  // namespace
