/*
 * Exercises buying, loading and unlocking upgrades with the real service, wallet and repositories
 * over one fake save. Upgrades come from small generated tables; a buy takes the price from the
 * wallet, writes the new levels to the save and then raises a change event, which the fixture
 * records. Tests that need saved levels put them in the save before the service is initialized,
 * since that is when they are read.
 */
#include "core/PlayerWallet/PlayerWalletEvents.h"
#include "core/PlayerWallet/PlayerWalletService.h"
#include "core/Upgrades/UpgradesEvents.h"
#include "core/Upgrades/UpgradesService.h"
#include "engine/base/Log.h"
#include "game/FakeCommandApplier.h"
#include "game/PlayerWallet/PlayerWalletRepository.h"
#include "game/Upgrades/UpgradesRepository.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

using core::Upgrade;
using core::UpgradeCost;

// Each table gets maxLevel + 1 rows, because row 0 describes level 0. For "Speed" with maximum 3
// the temporary prices are 0, 10, 20, 30, the permanent ones 0, 100, 200, 300 and the effects 0,
// 1.5, 3, 4.5. The expected numbers in the tests follow from these rows.
std::shared_ptr<Upgrade> MakeUpgrade(std::string key, int maxLevel) {
    std::vector<UpgradeCost> temporary, permanent;
    std::vector<double> effect;
    for (int level = 0; level <= maxLevel; ++level) {
        temporary.push_back({"Coins", 10.0 * level});
        permanent.push_back({"Coins", 100.0 * level});
        effect.push_back(1.5 * level);
    }
    return std::make_shared<Upgrade>(std::move(key), "CampaignMode", temporary, permanent, effect);
}

struct Configured final : core::IUpgradesConfigurations {
    std::vector<std::shared_ptr<Upgrade>> upgrades{MakeUpgrade("Speed", 3), MakeUpgrade("Single", 0)};
    const std::vector<std::shared_ptr<Upgrade>>& GetUpgrades() const override { return upgrades; }
};

// Members are built from top to bottom, so what the wallet and the service refer to must be
// declared above them. The lifetime comes last and is destroyed first, before the list that the
// event handler writes to.
struct Upgrades : testing::Test {
    gametest::FakeCommandApplier save;
    game::PlayerWalletRepository walletRepository{save};
    core::PlayerWalletEvents walletEvents;
    core::PlayerWalletService wallet{walletRepository, walletEvents};
    Configured configured;
    game::UpgradesRepository repository{save};
    core::UpgradesEvents events;
    core::UpgradesService service{configured, repository, events, wallet};
    std::vector<std::pair<std::string, Upgrade*>> changes;
    engine::Lifetime lifetime;

    // Kept out of the constructor so that a test can fill the save first. Subscribing after
    // Initialize means that the list holds just the changes made from here on.
    void Start() {
        service.Initialize();
        events.OnUpgradeChanged().Subscribe(lifetime, [this](const core::UpgradeChangedEvent& change) {
            changes.emplace_back(change.Key, change.Upgrade);
            // The command is in the save before anyone hears of the change.
            EXPECT_EQ(save.save.UpgradesSave.Upgrades.At(change.Key).PermanentLevel,
                      change.Upgrade->PermanentLevel());
        });
    }
    Upgrade& Speed() { return *service.GetUpgrade("Speed"); }
};

TEST_F(Upgrades, ABuyChargesTheNextLevelsPriceSavesAndAnnounces) {
    Start();
    wallet.AddCurrency("Coins", 250);
    EXPECT_EQ(Speed().PermanentLevel(), 0);  // unknown to the save: 0/0, unlocked
    EXPECT_FALSE(save.save.UpgradesSave.Upgrades.ContainsKey("Speed"));
    EXPECT_TRUE(service.IncreaseOrUnlockPermanentUpgrade("Speed"));
    EXPECT_TRUE(service.IncreaseOrUnlockPermanentUpgrade("Speed"));
    // The two buys cost the rows for levels 1 and 2, not the row of the level held at the time.
    EXPECT_EQ(wallet.GetCurrencyAmount("Coins"), 250 - 100 - 200);  // no funds check: the seller checks
    EXPECT_EQ(Speed().PermanentLevel(), 2);
    EXPECT_EQ(save.save.UpgradesSave.Upgrades.At("Speed"), (game::UpgradeDto{0, 2, false}));
    ASSERT_EQ(changes.size(), 2u);
    EXPECT_EQ(changes[0].second, &Speed());
    EXPECT_EQ(changes[1].second, &Speed());

    EXPECT_TRUE(service.IncreaseOrUnlockTemporaryUpgrade("Speed"));
    // The temporary track has its own level and prices: its first level costs 10, however far the
    // permanent track has come.
    EXPECT_EQ(wallet.GetCurrencyAmount("Coins"), -50 - 10);
    // The effect is looked up by the sum of both tracks: temporary 1 plus permanent 2 is row 3,
    // which is 1.5 * 3.
    EXPECT_DOUBLE_EQ(Speed().GetTotalUpgradeEffect(), 4.5);
}

TEST_F(Upgrades, ABuyAtTheTracksMaximumTakesNothingAndChangesNothing) {
    Start();
    // Three buys reach level 3, the last row, and leave the wallet at -600.
    for (int i = 0; i < 3; ++i) service.IncreaseOrUnlockPermanentUpgrade("Speed");
    const double balance = wallet.GetCurrencyAmount("Coins");
    const int commands = save.applied;
    changes.clear();
    EXPECT_FALSE(service.IncreaseOrUnlockPermanentUpgrade("Speed"));
    EXPECT_FALSE(service.IncreaseOrUnlockPermanentUpgrade("Single"));  // a single level is its maximum
    EXPECT_EQ(wallet.GetCurrencyAmount("Coins"), balance);
    EXPECT_EQ(save.applied, commands);
    EXPECT_TRUE(changes.empty());
    // The other track still sells, and the total may pass the maximum while effects stop at the last.
    EXPECT_TRUE(service.IncreaseOrUnlockTemporaryUpgrade("Speed"));
    // Temporary 1 plus permanent 3 makes 4, one past the last row, so both effect lookups below
    // stay at row 3.
    EXPECT_EQ(Speed().GetTotalLevel(), 4);
    EXPECT_DOUBLE_EQ(Speed().GetTotalUpgradeEffect(), 4.5);
    EXPECT_DOUBLE_EQ(Speed().GetNextTotalUpgradeEffect(), 4.5);
    // At the maximum there is no next row, and the price query answers with the last one.
    EXPECT_EQ(Speed().GetNextPermanentUpgradeCost().Amount, 300);
}

TEST_F(Upgrades, SavedLevelsAreKeptWithinTheTables) {
    struct Case {
        int savedTemporary, savedPermanent, temporary, permanent;
    };
    // The middle case is above the last row and ends at 3, the third is negative and ends at 0.
    // The lowest int is written as a subtraction because 2147483648 does not fit an int; adding -5
    // to it unclamped would overflow.
    for (auto [savedTemporary, savedPermanent, temporary, permanent] :
         {Case{1, 2, 1, 2}, Case{7, 99, 3, 3}, Case{-5, -2147483647 - 1, 0, 0}}) {
        SCOPED_TRACE(savedPermanent);
        // New upgrade objects for each case, shared neither with the fixture's service nor with
        // the previous case.
        Configured fresh;
        core::UpgradesService reloaded{fresh, repository, events, wallet};
        // Set after the service is constructed but before Initialize, which is the step that reads
        // the save.
        save.save.UpgradesSave.Upgrades.Set("Speed", {savedTemporary, savedPermanent, false});
        reloaded.Initialize();
        const Upgrade& speed = *reloaded.GetUpgrade("Speed");
        EXPECT_EQ(speed.TemporaryLevel(), temporary);
        EXPECT_EQ(speed.PermanentLevel(), permanent);
        EXPECT_NO_THROW(speed.GetTotalUpgradeEffect());
        EXPECT_NO_THROW(speed.GetNextPermanentUpgradeCost());
        // The save keeps its number until the next buy rewrites it.
        EXPECT_EQ(save.save.UpgradesSave.Upgrades.At("Speed").PermanentLevel, savedPermanent);
    }
}

TEST_F(Upgrades, ALockedUpgradeSpendsItsNextBuyOnTheUnlock) {
    // The values are temporary level, permanent level and locked.
    save.save.UpgradesSave.Upgrades.Set("Speed", {2, 1, true});
    save.save.UpgradesSave.Upgrades.Set("Gone", {1, 1, false});  // no longer configured: left alone
    Start();
    EXPECT_TRUE(service.IncreaseOrUnlockPermanentUpgrade("Speed"));
    // The charge is the price of permanent level 2, yet the buy just removes the lock: the level
    // is still 1 below.
    EXPECT_EQ(wallet.GetCurrencyAmount("Coins"), -200);
    EXPECT_FALSE(Speed().IsLocked());
    EXPECT_EQ(Speed().TemporaryLevel(), 0);
    EXPECT_EQ(Speed().PermanentLevel(), 1);
    EXPECT_EQ(save.save.UpgradesSave.Upgrades.At("Gone"), (game::UpgradeDto{1, 1, false}));
}

TEST_F(Upgrades, AnUnknownKeyIsAnErrorThatChangesNothing) {
    Start();
    const auto errors = engine::log::ErrorCount();
    // A lookup with an unknown key logs one error and returns null, whereas a buy with it throws.
    EXPECT_EQ(service.GetUpgrade("Nope"), nullptr);
    EXPECT_EQ(engine::log::ErrorCount(), errors + 1);
    EXPECT_THROW(service.IncreaseOrUnlockPermanentUpgrade("Nope"), std::invalid_argument);
    EXPECT_EQ(wallet.GetCurrencyAmount("Coins"), 0);
    EXPECT_EQ(service.GetUpgradesByGroup("CampaignMode").size(), 2u);
    EXPECT_TRUE(service.GetUpgradesByGroup("Other").empty());
}

TEST(Upgrade, TablesOfDifferentLengthsAreRefused) {
    // One temporary row against two permanent rows and two effects. Equal lengths are not enough
    // either: three empty tables have no row for level 0 and are refused as well.
    EXPECT_THROW(Upgrade("Bad", "CampaignMode", {{"Coins", 1}}, {{"Coins", 1}, {"Coins", 2}}, {1, 2}),
                 std::invalid_argument);
    EXPECT_THROW(Upgrade("Empty", "CampaignMode", {}, {}, {}), std::invalid_argument);
}

}  // namespace
