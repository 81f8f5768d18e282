#include "core/LogCapture.h"
#include "core/PlayerWallet/IPlayerWalletService.h"
#include "game/Ads/IAdsRepository.h"
#include "game/PlayerWallet/CurrencyViewConfig.h"
#include "game/Rewards/RewardServices.h"
#include "game/VisualEffects/IVisualEffectsEvents.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

namespace {

struct Wallet final : core::IPlayerWalletService {
    // The transparent comparer lets a string_view be looked up without building a string first.
    std::map<std::string, double, std::less<>> balances;
    // A currency not yet in the map starts at zero, so a first payment of 10 leaves 10.
    void AddCurrency(std::string_view type, double amount) override { balances[std::string(type)] += amount; }
    void SubtractCurrency(std::string_view type, double amount) override {
        balances[std::string(type)] -= amount;
    }
    double GetCurrencyAmount(std::string_view type) const override {
        auto found = balances.find(type);
        return found == balances.end() ? 0 : found->second;
    }
    bool HasEnoughCurrency(std::string_view type, double amount) const override {
        return GetCurrencyAmount(type) >= amount;
    }
    // Answers true whatever the balances are, so a test cannot rely on this overload to refuse a
    // payment.
    bool HasEnoughCurrency(const std::map<std::string, double>&) const override { return true; }
    void ResetCurrency(std::string_view) override {}
};

struct Ads final : game::IAdsRepository {
    bool noAds = false;
    bool GetNoAdsActive() const override { return noAds; }
    void SetNoAdsActive(bool value) override { noAds = value; }
};

// The factory takes the four members above it and the service takes the factory, so the
// declaration order has to stay as it is.
struct Rewards : ::testing::Test {
    Wallet wallet;
    Ads ads;
    game::VisualEffectsEvents effects;
    game::CurrencyViewConfig views;
    game::RewardGiverHandlerFactory factory{effects, views, wallet, ads};
    game::RewardGiverService givers{factory};
};

TEST_F(Rewards, CurrencyPaysIntoTheWalletAndFliesToItsCounterWhileBenefitsSwitchOn) {
    std::vector<core::CurrencyType> flown;
    std::vector<std::string> resources;
    // The returned subscriptions are kept in variables so that they last until the rewards have
    // been given and animated.
    auto a =
        effects.OnPlayCurrencyFXEvent().Subscribe([&](auto event) { flown.push_back(event.CurrencyType); });
    auto b = effects.OnPlayResourceFXEvent().Subscribe(
        [&](auto event) { resources.push_back(event.ResourceType); });
    int completed = 0;
    // Gems raise a currency effect and Stones a resource effect, so each list ends with one entry,
    // and the benefit adds to neither. Callbacks are counted for the gems and the benefit, which
    // makes 2; the stones pass an empty one, which has to be accepted.
    givers.GetRewardGiverWithGenerate({"Currency", "Gems", 10})->Give().Animate([&] { ++completed; });
    givers.GetRewardGiverWithGenerate({"Currency", "Stones", 3})->Give().Animate({});
    givers.GetRewardGiverWithGenerate({"Benefit", "NoAds", 1})->Give().Animate([&] { ++completed; });
    EXPECT_EQ(wallet.GetCurrencyAmount("Gems"), 10);
    EXPECT_EQ(wallet.GetCurrencyAmount("Stones"), 3);
    EXPECT_TRUE(ads.noAds);
    EXPECT_EQ(flown, std::vector{core::CurrencyType::Gems});
    EXPECT_EQ(resources, std::vector<std::string>{"Stones"});
    EXPECT_EQ(completed, 2);
}

TEST_F(Rewards, AnUnknownTypeOrBenefitIsReportedAndLeavesTheCallerWithoutAHandler) {
    core::testing::LogCapture log;
    EXPECT_EQ(givers.GetRewardGiverWithGenerate({"Chest", "Gold", 1}), nullptr);
    EXPECT_EQ(log.Errors("RewardGiverService: No support for reward type Chest:Gold:1"), 1);
    game::RewardViewService views{givers};
    // The view service finds no giver for this type and has to fall back to an empty name.
    EXPECT_EQ(views.GetRewardName({"Chest", "Gold", 1}), "");
    // A known type with an unknown id still gets a giver. The problem shows when Give runs, as an
    // error line, and the no-ads switch stays off.
    givers.GetRewardGiver({"Benefit", "DoubleSpeed", 1})->Give();
    EXPECT_EQ(log.Errors("BenefitRewardGiverHandler: No support for reward id DoubleSpeed"), 1);
    EXPECT_FALSE(ads.noAds);
}

TEST_F(Rewards, MergingAddsAmountsOfTheSameCurrencyOnly) {
    core::testing::LogCapture log;
    auto coins = givers.GetRewardGiver({"Currency", "Coins", 15});
    // 15 and 10 add up to 25 in the giver the call is made on. The two merges below leave that 25
    // alone, and their warnings name the ids when the types match, or the types when those differ.
    coins->Merge(*givers.GetRewardGiver({"Currency", "Coins", 10}));
    EXPECT_EQ(coins->RewardData().Amount, 25);
    coins->Merge(*givers.GetRewardGiver({"Currency", "Gems", 5}));
    coins->Merge(*givers.GetRewardGiver({"Benefit", "NoAds", 1}));
    EXPECT_EQ(coins->RewardData().Amount, 25);
    EXPECT_EQ(log.Warnings("Merging different reward types Gems and Coins"), 1);
    EXPECT_EQ(log.Warnings("Merging different reward types Currency and Benefit"), 1);
}

TEST(RewardData, AmountsWithinAHundredthAreEqual) {
    // 1.004 is 0.004 away from 1.0 and counts as equal, 1.02 is 0.02 away and does not. The id has
    // to match as well, even when the amounts are the same.
    EXPECT_TRUE(game::RewardData("Currency", "Coins", 1.004).Equals({"Currency", "Coins", 1.0}));
    EXPECT_FALSE(game::RewardData("Currency", "Coins", 1.02).Equals({"Currency", "Coins", 1.0}));
    EXPECT_FALSE(game::RewardData("Currency", "Gems", 1.0).Equals({"Currency", "Coins", 1.0}));
}

TEST(RewardComparer, CurrenciesComeFirstGemsBeforeCoinsThenTheLargerId) {
    game::RewardDataComparer comparer;
    std::vector<game::RewardData> rewards{{"Currency", "Coins", 10}, {"Benefit", "NoAds", 1},
                                          {"Currency", "Apples", 1}, {"Currency", "Gems", 5},
                                          {"Currency", "Pears", 1},  {"Currency", "GemsPack", 2}};
    // Compare gives a negative number when its first argument belongs ahead, which is turned here
    // into the less-than test that the sort expects.
    std::stable_sort(rewards.begin(), rewards.end(),
                     [&](const auto& a, const auto& b) { return comparer.Compare(a, b) < 0; });
    std::vector<std::string> ids;
    for (const auto& reward : rewards) ids.push_back(reward.RewardId);
    // Pears stands before Apples because the remaining currencies run in descending order of id.
    // NoAds ends last although it was second in the input.
    EXPECT_EQ(ids, (std::vector<std::string>{"GemsPack", "Gems", "Coins", "Pears", "Apples", "NoAds"}));
}

}  // namespace
