/*
 * Tests the small parts of the main menu on a MenuStand: the button that repeats while held, the
 * currency counter, the currency lookup and the bottom tab bar. Input goes in through pointer
 * calls, wallet changes, button clicks or hub events, and frames of a fixed length move the time.
 * For the tab bar, popup calls and hub events are written to one list, so a test can check their
 * order relative to each other.
 */
#include "core/Popups/PopupServiceStub.h"
#include "core/RecordingAnalyticsSender.h"
#include "engine/base/Log.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Text.h"
#include "game/BottomHUD/BottomHUDView.h"
#include "game/MainMenu/MenuStand.h"
#include "game/PlayerWallet/CurrencyViewConfig.h"
#include "game/PlayerWallet/CurrencyViews.h"
#include "game/UIUtils/PressAndHoldClick.h"

#include <gtest/gtest.h>

namespace {

TEST(PressAndHoldClick, RepeatsAfterTheDelayOnGameTimeUntilReleased) {
    struct Case {
        const char* name;
        int frames;  // of 1/100 s
        double timeScale;
        int fired;
    };
    for (auto [name, frames, timeScale, fired] :
         {Case{"released early", 30, 1.0, 0}, Case{"held 1.05 s", 105, 1.0, 6},
          Case{"paused", 105, 0.0, 0}}) {
        SCOPED_TRACE(name);
        // A new stand for each case, so neither the time scale nor a held pointer carries over.
        menutest::MenuStand stand;
        stand.world.Clock().SetTimeScale(timeScale);
        auto& hold = stand.scene.CreateObject("Hold").AddComponent<game::PressAndHoldClick>();
        int count = 0;
        auto subscription = hold.OnClick().Subscribe([&count] { ++count; });
        hold.OnPointerDown({});
        hold.OnPointerDown({});  // a second finger starts no second repeat
        stand.Frames(frames, 0.01);
        // One release ends the hold although the pointer went down twice.
        hold.OnPointerUp({});
        // A further second of frames, so a repeat that outlived the release would raise the count.
        stand.Frames(100, 0.01);
        EXPECT_EQ(count, fired);
    }
}

TEST(CurrencyDisplay, CountsUpAfterTheDelayAndDropsAtOnce) {
    menutest::MenuStand stand;
    // Added before the counter is made: it opens on the existing balance instead of counting up to
    // it.
    stand.wallet.AddCurrency("Coins", 1000.9);
    auto& counter = stand.Make("CoinCounter");
    auto shown = [&] { return counter.FindByPath("Amount")->GetComponent<engine::ui::Text>()->text; };
    EXPECT_EQ(shown(), "1K");  // whole coins, rounded down, in the game's notation
    EXPECT_EQ(counter.GetComponent<game::CurrencyDisplay>()->Shown(), 1000);

    // Gems must leave the coin counter alone; only the coins below give it a new target, 1250.9
    // shown as 1250.
    stand.wallet.AddCurrency("Gems", 5);
    stand.wallet.AddCurrency("Coins", 250);
    // 25 frames of 0.02 s are 0.5 s, still within the delay. The next 25 land between 1000 and
    // 1250.
    stand.Frames(25, 0.02);  // the delay: nothing moves yet
    EXPECT_EQ(counter.GetComponent<game::CurrencyDisplay>()->Shown(), 1000);
    stand.Frames(25, 0.02);  // half way
    const double halfWay = counter.GetComponent<game::CurrencyDisplay>()->Shown();
    EXPECT_GT(halfWay, 1000);
    EXPECT_LT(halfWay, 1250);
    // Another addition goes on from the figure shown, without a second delay.
    stand.wallet.AddCurrency("Coins", 100);
    // Only 0.1 s, far less than the delay. If the new coins had started the wait again, the figure
    // would still equal halfWay.
    stand.Frames(5, 0.02);
    EXPECT_GT(counter.GetComponent<game::CurrencyDisplay>()->Shown(), halfWay);
    stand.Frames(60, 0.02);
    // 1000.9 + 250 + 100 = 1350.9, rounded down.
    EXPECT_EQ(counter.GetComponent<game::CurrencyDisplay>()->Shown(), 1350);

    // No frame runs between the subtraction and the checks, so the drop has to happen within the
    // call itself.
    stand.wallet.SubtractCurrency("Coins", 1350.9);
    EXPECT_EQ(counter.GetComponent<game::CurrencyDisplay>()->Shown(), 0);
    EXPECT_EQ(shown(), "0");
}

TEST(CurrencyDisplay, GainsCloseTogetherDoNotHoldTheCountUpBack) {
    menutest::MenuStand stand;
    stand.wallet.AddCurrency("Coins", 1000);
    auto& counter = stand.Make("CoinCounter");
    auto* display = counter.GetComponent<game::CurrencyDisplay>();
    // A gain every 0.3 s, each inside the delay of the one before: the first delay still counts.
    for (int i = 0; i < 4; ++i) {
        stand.wallet.AddCurrency("Coins", 10);
        stand.Frames(15, 0.02);
    }
    // The four rounds take 1.2 s in all. If each gain restarted the delay, the 0.3 s gaps would
    // never let it finish and the counter would still read 1000.
    EXPECT_GT(display->Shown(), 1000);
    stand.Frames(60, 0.02);
    EXPECT_EQ(display->Shown(), 1040);
}

TEST(CurrencyViewConfig, AMissingCurrencyIsReportedAndGivesNothing) {
    game::CurrencyViewConfig config;
    config._currencyViewData["Coins"] = {.Name = "Coins", .Icon = "coin"};
    EXPECT_EQ(config.GetCurrencyViewData("Coins")->Icon, "coin");
    // The log's count runs on across tests, so the check compares with the figure just before the
    // call.
    const std::size_t errors = engine::log::ErrorCount();
    EXPECT_EQ(config.GetCurrencyViewData("Stars"), nullptr);
    EXPECT_EQ(engine::log::ErrorCount(), errors + 1);
}

// Writes shows and hides to a single list, which keeps their order visible.
struct Popups final : testing_fakes::PopupServiceStub {
    std::vector<std::string> calls;
    void Shown(core::PopupName name) override { calls.push_back("show " + core::ToString(name)); }
    void Hidden(core::PopupName name) override { calls.push_back("hide " + core::ToString(name)); }
};

using Analytics = core::testing::RecordingAnalyticsSender;

struct TabStand : menutest::MenuStand {
    TabStand() {
        container.Bind<Popups>().Under<core::IPopupService>().FromInstance(popups);
        container.Bind<game::BottomHudEvents>().Interfaces().FromInstance(hub);
        container.Bind<Analytics>().Under<core::IAnalyticsEventsSender>().FromInstance(analytics);
        // Subscribed before the bar is made, so no opening is missed. Metadata, when present,
        // follows the key after a space, as in "opened Shop Coins".
        hub.OnKeyOpened().Subscribe(lifetime, [this](const game::BottomHudData& data) {
            popups.calls.push_back("opened " +
                                   std::string(boost::describe::enum_to_string(data.ButtonKey, "?")) +
                                   (data.Metadata ? " " + *data.Metadata : ""));
        });
        // The bar is injected while it is made, so the popups, hub and analytics must be bound by
        // now.
        bar = &Make("TabBar");
    }
    // The path must lead to an object with a Button; neither step is checked.
    engine::ui::Button& ButtonAt(std::string_view path) {
        return *bar->FindByPath(path)->GetComponent<engine::ui::Button>();
    }
    Popups popups;
    game::BottomHudEvents hub;
    Analytics analytics;
    engine::Lifetime lifetime;
    engine::GameObject* bar = nullptr;
};

TEST(BottomHUDView, OneTabAtATimeTheOldPopupHiddenBeforeTheNewIsShown) {
    TabStand stand;
    EXPECT_TRUE(stand.popups.calls.empty());  // no tab until someone asks
    // Opens a tab from code, with no click.
    stand.hub.ForceKey().Publish({game::HudKey::Home, std::nullopt});
    stand.ButtonAt("Shop").Click();
    stand.ButtonAt("Shop").Click();  // the open tab: nothing
    // The shortcut leads to the same Shop tab, which is already open, so it adds no entry either.
    stand.ButtonAt("ShopShortcut").Click();
    stand.ButtonAt("Upgrades").Click();
    // Each switch gives three entries: hide the old popup, announce the tab, show the new one.
    // Home has no hide before it because no tab was open.
    EXPECT_EQ(stand.popups.calls, (std::vector<std::string>{"opened Home", "show MainMenu", "hide MainMenu",
                                                            "opened Shop", "show Shop", "hide Shop",
                                                            "opened Upgrades", "show PermanentUpgrades"}));
    EXPECT_TRUE(stand.bar->FindByPath("Upgrades/Clicked")->ActiveSelf());
    EXPECT_FALSE(stand.bar->FindByPath("Upgrades/Unclicked")->ActiveSelf());
    EXPECT_FALSE(stand.bar->FindByPath("Shop/Clicked")->ActiveSelf());
    EXPECT_TRUE(stand.bar->FindByPath("Shop/Unclicked")->ActiveSelf());
}

TEST(BottomHUDView, TheShortcutNamesItsCurrencyAndBackLeadsHome) {
    TabStand stand;
    auto* back = stand.bar->FindByPath("Back");
    stand.ButtonAt("ShopShortcut").Click();
    // First in the list, as there was no earlier popup to hide.
    EXPECT_EQ(stand.popups.calls.front(), "opened Shop Coins");
    EXPECT_TRUE(back->ActiveSelf());
    stand.ButtonAt("Back").Click();
    EXPECT_EQ(stand.popups.calls.back(), "show MainMenu");
    EXPECT_FALSE(back->ActiveSelf());
    // The shortcut recorded no event; the single name comes from the Back button.
    EXPECT_EQ(stand.analytics.Names(), std::vector<std::string>{"exit_button_tap"});
}

}  // namespace
