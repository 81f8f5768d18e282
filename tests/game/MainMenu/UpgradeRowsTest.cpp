/*
 * Drives the upgrade rows, the run's widget, the notification badge and the analytics controller
 * through a menu stand that holds the wallet, the upgrade service, the view settings and the
 * toasts. A test picks the upgrades, sets levels or coins, builds a view from a template, acts on
 * it, and then compares texts, states and balances. Rows are bound to the upgrade the stand's
 * service holds, so a buy through a row and a level set through the service meet in one object.
 * Order matters: view settings and starting levels are put in place before a row is made, because
 * making it draws it.
 */
#include "core/RecordingAnalyticsSender.h"
#include "core/Upgrades/Upgrade.h"
#include "engine/assets/Assets.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Text.h"
#include "game/MainMenu/MenuStand.h"
#include "game/SceneManagement/GameModeTrackers.h"
#include "game/UIUtils/PressAndHoldClick.h"
#include "game/Upgrades/PermanentUpgradesPopupView.h"
#include "game/Upgrades/TemporaryUpgradesWidget.h"
#include "game/Upgrades/UpgradeRowView.h"
#include "game/Upgrades/UpgradesConfig.h"
#include "game/Upgrades/UpgradesViewConfig.h"

#include <fmt/format.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using menutest::MakeUpgrade;
using State = game::UpgradeRowView::State;

// The path must lead to a child that carries a Text component, as both lookups are dereferenced
// without a check.
std::string TextOf(engine::GameObject& row, std::string_view child) {
    return row.FindByPath(child)->GetComponent<engine::ui::Text>()->text;
}

// Initializes the row with the upgrade looked up by key in the stand's service, so the key must be
// one the stand was built with. The template must carry the requested Row component.
template <typename Row>
Row& MakeRow(menutest::MenuStand& stand, std::string_view key, std::string_view templateName) {
    auto& object = stand.Make(templateName);
    auto& row = *object.GetComponent<Row>();
    row.Initialize(*stand.upgradesService.GetUpgrade(key));
    return row;
}

TEST(PermanentUpgradeRow, ATapBuysOneLevelAndAShortBalanceOnlyTellsThePlayer) {
    menutest::MenuStand stand({MakeUpgrade("Speed", 3)});
    stand.wallet.AddCurrency("Coins", 150);
    auto& row = MakeRow<game::PermanentUpgradeView>(stand, "Speed", "PermanentUpgradeView");
    EXPECT_EQ(row.CurrentState(), State::Available);
    EXPECT_EQ(TextOf(row.Owner(), "LevelBadge/Level"), "0 / 3");
    // The price grows by 100 a level: 100 for the first, 200 for the second. With 150 coins the
    // first buy goes through and leaves 50.
    EXPECT_EQ(TextOf(row.Owner(), "Buy/Label"), "100");

    row.Owner().FindByPath("Buy")->GetComponent<engine::ui::Button>()->Click();
    EXPECT_EQ(stand.upgradesService.GetUpgrade("Speed")->PermanentLevel(), 1);
    EXPECT_EQ(stand.Coins(), 50);
    EXPECT_EQ(TextOf(row.Owner(), "LevelBadge/Level"), "1 / 3");
    // The next price is read from the Short button, since 50 coins do not cover 200 and the row
    // has switched buttons.
    EXPECT_EQ(TextOf(row.Owner(), "Short/Label"), "200");
    EXPECT_EQ(row.CurrentState(), State::Unavailable);
    EXPECT_FALSE(row.Owner().FindByPath("Buy")->ActiveSelf());
    EXPECT_TRUE(row.Owner().FindByPath("Short")->ActiveSelf());

    // A buy the balance no longer covers changes nothing and says why.
    row.TryUpgrade();
    EXPECT_EQ(stand.Coins(), 50);
    EXPECT_EQ(stand.upgradesService.GetUpgrade("Speed")->PermanentLevel(), 1);
    row.Owner().FindByPath("Short")->GetComponent<engine::ui::Button>()->Click();
    // One toast comes from the direct TryUpgrade call and one from the tap on Short, so both ways
    // of asking end in the same message.
    EXPECT_EQ(stand.toasts.shown, (std::vector<std::string>{"Not enough coins!", "Not enough coins!"}));
}

TEST(PermanentUpgradeRow, HoldingBuysUntilTheCoinsRunOutAndNeverBelowZero) {
    menutest::MenuStand stand({MakeUpgrade("Speed", 10)});
    stand.wallet.AddCurrency("Coins", 650);  // levels 1..3 cost 100 + 200 + 300
    auto& row = MakeRow<game::PermanentUpgradeView>(stand, "Speed", "PermanentUpgradeView");
    auto& hold = *row.Owner().FindByPath("Buy/Top")->GetComponent<game::PressAndHoldClick>();

    hold.OnPointerDown({});
    stand.Frames(30);  // 0.5 s: the first repeat
    EXPECT_EQ(stand.upgradesService.GetUpgrade("Speed")->PermanentLevel(), 1);
    // The first repeat left 550 coins. The next two take 200 and 300, and the remaining 50 fall
    // short of the 400 for level four.
    stand.Frames(30);  // five more repeats; the balance covers two of them
    EXPECT_EQ(stand.upgradesService.GetUpgrade("Speed")->PermanentLevel(), 3);
    EXPECT_EQ(stand.Coins(), 50);
    EXPECT_EQ(row.CurrentState(), State::Unavailable);
    // The buy button went away under the finger, and with it the repeat.
    EXPECT_FALSE(hold.IsRepeating());
    // A TryUpgrade on a short balance would have shown a toast, so an empty list means that no
    // repeat fired after the last buy that went through.
    EXPECT_TRUE(stand.toasts.shown.empty());
}

TEST(PermanentUpgradeRow, ABuyInOneRowRedrawsTheOthersAgainstTheNewBalance) {
    menutest::MenuStand stand({MakeUpgrade("Speed", 3), MakeUpgrade("Power", 3)});
    // Enough for the first level of either upgrade but not of both, so both rows start out
    // available.
    stand.wallet.AddCurrency("Coins", 100);
    auto& first = MakeRow<game::PermanentUpgradeView>(stand, "Speed", "PermanentUpgradeView");
    auto& second = MakeRow<game::PermanentUpgradeView>(stand, "Power", "PermanentUpgradeView");
    ASSERT_EQ(second.CurrentState(), State::Available);
    first.TryUpgrade();
    // Nothing was called on the second row: it must pick up the spent coins by itself.
    EXPECT_EQ(second.CurrentState(), State::Unavailable);
}

TEST(PermanentUpgradeRow, AtTheMaximumItShowsTheLastPriceAndNoGain) {
    menutest::MenuStand stand({MakeUpgrade("Speed", 2)});
    stand.upgradesService.GetUpgrade("Speed")->SetPermanentLevel(2);
    stand.wallet.AddCurrency("Coins", 10'000);
    auto& row = MakeRow<game::PermanentUpgradeView>(stand, "Speed", "PermanentUpgradeView");
    EXPECT_EQ(row.CurrentState(), State::Maxed);
    EXPECT_EQ(TextOf(row.Owner(), "LevelBadge/Level"), "2 / 2");
    // 200 is what level two cost; a third level would have read 300.
    EXPECT_EQ(TextOf(row.Owner(), "Buy/Label"), "200");
    EXPECT_EQ(TextOf(row.Owner(), "Effect"), "2");
    // The balance would cover any price here, so only the maximum can stop this buy.
    row.TryUpgrade();
    EXPECT_EQ(stand.Coins(), 10'000);
}

TEST(UpgradeRows, EffectTexts) {
    struct Case {
        // Percent appends "%" and seconds appends "/m"; with neither set the number stands bare.
        bool percent, seconds;
        float multiplier;
        double step;  // the effect gained a level
        int permanentLevel;
        std::string permanent, temporary;
    };
    // The effect is level times step times multiplier, and the gain is one more step: 1 * 0.05 *
    // 100 reads 5%, with +5% behind it. The maximum is 2, so the level 2 case shows no gain. The
    // run's row drops the space before the colour tag when there is a postfix and keeps it when
    // there is none.
    for (const auto& [percent, seconds, multiplier, step, level, permanent, temporary] : {
             Case{true, false, 100, 0.05, 1, "5% <color=green>+5%</color>", "5%<color=green>+5%</color>"},
             Case{true, false, 100, 0.05, 2, "10%", "10%"},
             Case{false, true, 1, 1, 1, "1/m <color=green>+1/m</color>", "1/m<color=green>+1/m</color>"},
             Case{false, false, 1, 1, 0, "0 <color=green>+1</color>", "0 <color=green>+1</color>"},
             // A fraction of a unit a level keeps its decimals instead of reading "+0".
             Case{false, false, 1, 0.05, 1, "0.05 <color=green>+0.05</color>",
                  "0.05 <color=green>+0.05</color>"},
             Case{false, true, 1, 0.29, 1, "0.29/m <color=green>+0.29/m</color>",
                  "0.29/m<color=green>+0.29/m</color>"},
         }) {
        SCOPED_TRACE(permanent);
        // A new stand for each case keeps levels and view settings from leaking into the next one.
        menutest::MenuStand stand({MakeUpgrade("Speed", 2, step)});
        auto& view = stand.views.UpgradesViewData.front();
        view.AddPercentagePostfix = percent;
        view.AddSecondsPostfix = seconds;
        view.Multiplier = multiplier;  // both rows scale what they show
        stand.upgradesService.GetUpgrade("Speed")->SetPermanentLevel(level);
        auto& menuRow = MakeRow<game::PermanentUpgradeView>(stand, "Speed", "PermanentUpgradeView");
        EXPECT_EQ(TextOf(menuRow.Owner(), "Effect"), permanent);
        // Only permanent levels were set, yet the run's row shows their effect too, because it
        // counts both tracks.
        auto& runRow = MakeRow<game::TemporaryUpgradeView>(stand, "Speed", "TemporaryUpgradeView");
        EXPECT_EQ(TextOf(runRow.Owner(), "Effect"), temporary);
    }
}

// Every upgrade the game sells, on the menu's row and the run's: the same effect on both, and a
// gain that says something on every level below the maximum.
TEST(UpgradeRows, EveryShippedUpgradeReadsAlikeOnBothRowsAndGainsUntilItsMaximum) {
    engine::Assets shipped;
    std::vector<std::shared_ptr<core::Upgrade>> upgrades;
    // Each upgrade is copied, so the levels set below do not reach the loaded config.
    for (const auto& upgrade : shipped.Load<game::UpgradesConfig>("UpgradesConfig")->GetUpgrades())
        upgrades.push_back(std::make_shared<core::Upgrade>(*upgrade));
    // With an empty list the loop below would pass without checking anything.
    ASSERT_FALSE(upgrades.empty());
    menutest::MenuStand stand(upgrades);
    stand.views = *shipped.Load<game::UpgradesViewConfig>("UpgradesViewConfig");
    // The two rows differ in spacing before the colour tag, so spaces are removed before their
    // texts are compared.
    auto withoutSpaces = [](std::string text) {
        std::erase(text, ' ');
        return text;
    };
    for (const auto& upgrade : upgrades) {
        const std::string key = upgrade->Key();
        const int max = upgrade->MaxLevel();
        // Every level other than the maximum is taken to lie below it, so this list needs shipped
        // maximums of at least 10. A maximum of exactly 10 just runs twice.
        for (int level : {0, 1, 10, max}) {
            SCOPED_TRACE(key + " at level " + std::to_string(level));
            auto& live = *stand.upgradesService.GetUpgrade(key);
            // The previous round left its level on the temporary track; without this reset the two
            // tracks would add up.
            live.SetTemporaryLevel(0);
            live.SetPermanentLevel(level);
            auto& menuRow = MakeRow<game::PermanentUpgradeView>(stand, key, "PermanentUpgradeView");
            // The level moves to the other track so that both rows describe the same total. The
            // menu row keeps the text it drew when it was made, which is why it can still be read
            // further down.
            live.SetPermanentLevel(0);
            live.SetTemporaryLevel(level);
            auto& runRow = MakeRow<game::TemporaryUpgradeView>(stand, key, "TemporaryUpgradeView");

            EXPECT_EQ(TextOf(menuRow.Owner(), "LevelBadge/Level"), fmt::format("{} / {}", level, max));
            EXPECT_EQ(TextOf(runRow.Owner(), "LevelBadge/Level"), fmt::format("{}/{}", level, max));
            const std::string effect = TextOf(menuRow.Owner(), "Effect");
            EXPECT_EQ(withoutSpaces(TextOf(runRow.Owner(), "Effect")), withoutSpaces(effect));
            EXPECT_EQ(effect.find('-'), std::string::npos) << effect;
            if (level == max) {
                EXPECT_EQ(effect.find("<color"), std::string::npos) << effect;
                continue;
            }
            EXPECT_NE(effect.find("<color=green>+"), std::string::npos) << effect;
            // Catches a gain rounded to nothing, bare or before either postfix. A gain such as
            // "+0.05" passes, since a dot follows its zero.
            for (const char* nothing : {"+0<", "+0%", "+0/"})
                EXPECT_EQ(effect.find(nothing), std::string::npos) << effect;
        }
    }
}

TEST(TemporaryUpgradeRow, CountsPermanentLevelsInTheTotalButPaysTheTemporaryPrice) {
    menutest::MenuStand stand({MakeUpgrade("Speed", 10)});
    auto& upgrade = *stand.upgradesService.GetUpgrade("Speed");
    upgrade.SetPermanentLevel(5);
    stand.wallet.AddCurrency("Coins", 10);
    auto& row = MakeRow<game::TemporaryUpgradeView>(stand, "Speed", "TemporaryUpgradeView");
    EXPECT_EQ(TextOf(row.Owner(), "LevelBadge/Level"), "5/10");
    // The price follows the temporary track, which is still at zero, and not the total of 5.
    EXPECT_EQ(TextOf(row.Owner(), "Buy/Label"), "10");
    EXPECT_EQ(TextOf(row.Owner(), "Effect"), "5 <color=green>+1</color>");
    row.TryUpgrade();
    EXPECT_EQ(upgrade.TemporaryLevel(), 1);
    EXPECT_EQ(stand.Coins(), 0);

    // Permanent levels bought later can lift the total past the maximum: still maxed, no buy.
    upgrade.SetPermanentLevel(10);
    // Plenty of coins, so a refused buy can only come from the maximum. The total is 10 + 1 = 11
    // of 10.
    stand.wallet.AddCurrency("Coins", 1000);
    row.Redraw();
    EXPECT_EQ(TextOf(row.Owner(), "LevelBadge/Level"), "11/10");
    EXPECT_EQ(row.CurrentState(), State::Maxed);
    row.TryUpgrade();
    EXPECT_EQ(upgrade.TemporaryLevel(), 1);
    EXPECT_EQ(stand.Coins(), 1000);
}

TEST(TemporaryUpgradesWidget, OnlyCoinChangesRedrawTheRowsButtons) {
    menutest::MenuStand stand({MakeUpgrade("Speed", 3), MakeUpgrade("Power", 3)});
    stand.views.UpgradesViewData[0].Order = 2;  // Power comes first
    auto& object = stand.scene.CreateObject("Panel");
    stand.container.InjectGameObject(object.AddComponent<game::TemporaryUpgradesWidget>().Owner());
    // The widget is injected before this frame, and its rows are read only after it.
    stand.Frames(1);
    const auto& rows = object.GetComponent<game::TemporaryUpgradesWidget>()->Rows();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0]->GetUpgrade()->Key(), "Power");
    EXPECT_EQ(rows[0]->CurrentState(), State::Unavailable);
    // As coins this would cover the price of 10, so a row that turned available here would be
    // reading the wrong currency.
    stand.wallet.AddCurrency("Gems", 100);
    EXPECT_EQ(rows[0]->CurrentState(), State::Unavailable);
    stand.wallet.AddCurrency("Coins", 10);
    EXPECT_EQ(rows[0]->CurrentState(), State::Available);
    // Each row is judged against the whole balance, so 10 coins make both available although they
    // pay for only one.
    EXPECT_EQ(rows[1]->CurrentState(), State::Available);
}

TEST(UpgradesNotificationIcon, LitWhileSomeNextLevelIsAffordable) {
    struct Case {
        const char* name;
        bool temporary;
        int permanentLevel, temporaryLevel;
        double coins;
        bool lit;
    };
    // The first permanent level costs 100 and the first temporary one 10, with a maximum of 2. The
    // last two cases have coins to spare and stay dark because no level is left to buy.
    for (const auto& [name, temporary, permanentLevel, temporaryLevel, coins, lit] : {
             Case{"affordable permanent level", false, 0, 0, 100, true},
             Case{"short by one coin", false, 0, 0, 99, false},
             Case{"affordable temporary level", true, 0, 0, 10, true},
             Case{"permanent track maxed, the last price affordable", false, 2, 0, 1000, false},
             Case{"total maxed through permanent levels", true, 2, 0, 1000, false},
         }) {
        SCOPED_TRACE(name);
        menutest::MenuStand stand({MakeUpgrade("Speed", 2)});
        auto& upgrade = *stand.upgradesService.GetUpgrade("Speed");
        upgrade.SetPermanentLevel(permanentLevel);
        upgrade.SetTemporaryLevel(temporaryLevel);
        auto& tab = stand.Make(temporary ? "TemporaryBadge" : "PermanentBadge");
        stand.Frames(1);
        // Dark with an empty wallet, so a lit badge below must come from the added coins.
        EXPECT_FALSE(tab.FindByPath("Badge")->ActiveSelf());
        stand.wallet.AddCurrency("Coins", coins);  // the wallet's change lights it
        // No frame runs in between: the badge has to follow the wallet within the AddCurrency
        // call.
        EXPECT_EQ(tab.FindByPath("Badge")->ActiveSelf(), lit);
    }
}

TEST(UpgradesNotificationIcon, IsDarkWithoutUpgrades) {
    menutest::MenuStand stand;
    auto& tab = stand.Make("PermanentBadge");
    // The coins are there before the first frame, so this covers the state the badge starts in.
    stand.wallet.AddCurrency("Coins", 1e9);
    stand.Frames(1);
    EXPECT_FALSE(tab.FindByPath("Badge")->ActiveSelf());
}

using Analytics = core::testing::RecordingAnalyticsSender;

TEST(UpgradesAnalyticsController, ReportsLevelZeroAndEveryTenth) {
    menutest::MenuStand stand({MakeUpgrade("Speed", 12)});
    auto& upgrade = *stand.upgradesService.GetUpgrade("Speed");
    Analytics analytics;
    game::MenuModeTrackerService mode;
    game::UpgradesAnalyticsController controller(stand.upgradeEvents, analytics, mode);
    controller.Initialize();
    stand.wallet.AddCurrency("Coins", 1e9);

    stand.upgradesService.IncreaseOrUnlockTemporaryUpgrade("Speed");  // permanent level 0
    stand.upgradesService.IncreaseOrUnlockPermanentUpgrade("Speed");  // 1
    // Jumps to 9 so that the next raise lands on 10.
    upgrade.SetPermanentLevel(9);
    stand.upgradesService.IncreaseOrUnlockPermanentUpgrade("Speed");  // 10
    stand.upgradesService.IncreaseOrUnlockPermanentUpgrade("Speed");  // 11
    // Stops the test here if the count is off, because the checks below index both events.
    ASSERT_EQ(analytics.events.size(), 2u);
    const core::AnalyticsParameters levelZero{
        {"upgrade_id", std::string("Speed")}, {"level", std::int64_t{0}}, {"mode", std::string("menumode")}};
    EXPECT_EQ(analytics.events[0], std::pair(std::string("upgrade"), levelZero));
    // The parameters keep their order, so index 1 is the level, as in the list above.
    EXPECT_EQ(std::get<std::int64_t>(analytics.events[1].second[1].second), 10);

    controller.Dispose();
    upgrade.SetPermanentLevel(19);
    stand.upgradesService.IncreaseOrUnlockPermanentUpgrade("Speed");
    EXPECT_EQ(analytics.events.size(), 2u);
}

}  // namespace
