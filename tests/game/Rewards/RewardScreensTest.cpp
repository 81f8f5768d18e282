/*
 * Checks how reward chances and multipliers become text under a given culture: a chance keeps two
 * decimals, while a multiplier drops a fraction that is zero. The culture is held by a scoped
 * object that has to be alive when the text is made.
 */
#include "core/Formatting/NumberFormat.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"
#include "game/MainMenu/MenuStand.h"
#include "game/Rewards/RewardScreens.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

TEST(RewardChances, ReadInThePlayersNumberFormatAndNothingReadsADash) {
    struct Case {
        const char* culture;
        double percent;
        const char* text;
    };
    // At two decimals 0.004 would read as 0.00, so it shows a dash just like zero, while 87.496
    // rounds to 87.50. The first element names Case so that the type of the braced list can be
    // deduced.
    for (auto [culture, percent, text] : {Case{"en-US", 12.5, "12.50%"},
                                          {"en-US", 87.496, "87.50%"},
                                          {"en-US", 0.004, "-"},
                                          {"en-US", 0, "-"},
                                          {"de-DE", 12.5, "12,50%"},
                                          {"de-DE", 0.004, "-"},
                                          {"de-DE", 100, "100,00%"}}) {
        SCOPED_TRACE(std::string(culture) + " " + text);
        core::ScopedCulture scoped(culture);
        EXPECT_EQ(game::ChanceText(percent), text);
    }
}

TEST(MultiplierRewardView, ShowsTheFactorInThePlayersNumberFormat) {
    menutest::MenuStand stand;
    engine::GameObject& made = stand.Make("MultiplierStand");
    auto& view = *made.GetComponent<game::MultiplierRewardView>();
    auto& text = *made.Children().front()->GetComponent<engine::ui::Text>();
    // Must come before the first SetMultiplier, as the comma in x1,5 depends on it.
    core::ScopedCulture german("de-DE");
    view.SetMultiplier(1.5);
    EXPECT_EQ(text.text, "x1,5");
    view.SetMultiplier(2);
    EXPECT_EQ(text.text, "x2");
}

}  // namespace
