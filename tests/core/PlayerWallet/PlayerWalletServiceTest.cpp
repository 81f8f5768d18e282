/*
 * Checks the wallet service from both ends: what reaches the save through the repository, and what
 * listeners hear. The fixture subscribes to the three event streams and writes everything into one
 * list, so the order across streams can be compared as well as the content. Balances are whole
 * numbers that a double holds exactly, which is why plain equality is enough.
 */
#include "core/PlayerWallet/PlayerWalletEvents.h"
#include "core/PlayerWallet/PlayerWalletService.h"
#include "game/FakeCommandApplier.h"
#include "game/PlayerWallet/PlayerWalletRepository.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// `balanceSeen` is read from the wallet inside the callback, so it shows whether the new balance
// was already stored when the event went out.
struct Heard {
    std::string stream;
    std::string type;
    double amount;
    double balanceSeen;
    bool operator==(const Heard&) const = default;
};

struct Wallet : testing::Test {
    gametest::FakeCommandApplier save;
    game::PlayerWalletRepository repository{save};
    core::PlayerWalletEvents events;
    core::PlayerWalletService wallet{repository, events};
    std::vector<Heard> heard;
    // Declared last and so destroyed first, before the list and the events that the subscriptions
    // use.
    engine::Lifetime lifetime;

    Wallet() {
        auto listen = [this](std::string name, engine::Subject<core::PlayerWalletUpdatedEvent>& subject) {
            // `name` is captured by value because the parameter is gone once `listen` returns,
            // while the callback lives on.
            subject.Subscribe(lifetime, [this, name](const core::PlayerWalletUpdatedEvent& change) {
                heard.push_back({name, change.Type, change.Amount, wallet.GetCurrencyAmount(change.Type)});
            });
        };
        listen("updated", events.OnUpdated());
        listen("added", events.OnAdded());
        listen("subtracted", events.OnSubtracted());
    }
};

TEST_F(Wallet, ChangesAreSavedAsTheNewBalanceThenAnnouncedAsTheChange) {
    EXPECT_EQ(wallet.GetCurrencyAmount("Coins"), 0.0);
    wallet.AddCurrency("Coins", 5);
    EXPECT_EQ(save.save.PlayerWallet.CurrencyAmounts.At("Coins"), 5.0);
    wallet.AddCurrency("Coins", 15);
    wallet.SubtractCurrency("Coins", 30);  // no funds check, no floor
    EXPECT_EQ(wallet.GetCurrencyAmount("Coins"), -10.0);
    EXPECT_EQ(save.applied, 3);  // one command per change
    EXPECT_EQ(save.writes, 0);   // batch commands wait for a write request
    // The balance runs 0, 5, 20, -10. The amount of a subtraction is reported as a positive 30, so
    // only the stream tells the direction, and "updated" comes before the specific event each
    // time.
    EXPECT_EQ(heard, (std::vector<Heard>{{"updated", "Coins", 5, 5},
                                         {"added", "Coins", 5, 5},
                                         {"updated", "Coins", 15, 20},
                                         {"added", "Coins", 15, 20},
                                         {"updated", "Coins", 30, -10},
                                         {"subtracted", "Coins", 30, -10}}));
}

TEST_F(Wallet, ResetEmptiesOnlyAPositiveBalance) {
    struct Case {
        double balance;
        std::vector<Heard> expected;
    };
    for (const auto& [balance, expected] :
         {Case{-10, {}}, Case{0, {}},
          Case{42, {{"updated", "Stones", 42, 0}, {"subtracted", "Stones", 42, 0}}}}) {
        SCOPED_TRACE(balance);
        // Goes round the wallet so that the starting balance raises no event. It does count as an
        // applied command, so the baseline is read after it.
        repository.SaveCurrencyAmount("Stones", balance);
        const int applied = save.applied;
        heard.clear();
        wallet.ResetCurrency("Stones");
        EXPECT_EQ(heard, expected);
        EXPECT_EQ(save.applied - applied, expected.empty() ? 0 : 1);
        EXPECT_EQ(wallet.GetCurrencyAmount("Stones"), expected.empty() ? balance : 0.0);
    }
}

TEST_F(Wallet, HasEnoughIncludesTheExactAmountAndEveryPrice) {
    wallet.AddCurrency("Coins", 100);
    wallet.AddCurrency("Gems", 3);
    EXPECT_TRUE(wallet.HasEnoughCurrency("Coins", 100));
    EXPECT_FALSE(wallet.HasEnoughCurrency("Coins", 100.5));
    // An empty price list is affordable.
    EXPECT_TRUE(wallet.HasEnoughCurrency({}));
    EXPECT_TRUE(wallet.HasEnoughCurrency({{"Coins", 100}, {"Gems", 3}}));
    // 10 coins are covered by 100, but 4 gems are not by 3, and one short currency fails the whole
    // price.
    EXPECT_FALSE(wallet.HasEnoughCurrency({{"Coins", 10}, {"Gems", 4}}));
    // Asking spends nothing: both balances are as they were added.
    EXPECT_EQ(repository.GetAllCurrencyAmounts(),
              (std::vector<std::pair<std::string, double>>{{"Coins", 100}, {"Gems", 3}}));
}

}  // namespace
