/*
 * Covers the path of a perk choice, from drawing perks out of the table to the picks that end the
 * selection. The table tests look at drawing and parsing alone. The fixture then joins the real
 * perk service and popup presenter to fakes for pause, popups and view: starting a selection
 * pauses the game and shows the popup, which creates the presenter, and every pick goes back
 * through it to the service. The last pick hides the popup, resumes the game unless the pause
 * popup is up, and announces the end.
 */
#include "engine/scene/World.h"
#include "game/GameplayPerks/CampaignPerkConfig.h"
#include "game/GameplayPerks/CampaignPerkEvents.h"
#include "game/GameplayPerks/PerkSelectionPopupPresenter.h"
#include "game/GameplayPerks/PerkService.h"

#include "core/Popups/PopupServiceStub.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <utility>

namespace {

using namespace game;

// Gives every row the same three stats, with railPiece at 1 only for the id "rail". The loop reads
// the ids from the sheet, since the parameter has been moved from. Both lists need the same
// length, one group for each id.
CampaignPerkConfig Table(std::vector<std::string> ids, std::vector<std::string> groups) {
    CampaignPerkConfig config;
    config.Sheet.columns.id = std::move(ids);
    config.Sheet.columns.group = std::move(groups);
    for (const auto& id : config.Sheet.columns.id)
        config.Sheet.columns.effect.push_back(
            {{{"railPiece", id == "rail" ? 1.0 : 0.0}, {"value", 10}, {"half", 0.5}}});
    config.ParseData();
    return config;
}

// The fixed seed makes the 50 draws repeatable. With three groups and three perks asked for, every
// group appears in each draw, the rail group in first place.
TEST(PerkDraw, OnePerkPerGroupWithTheGuaranteedGroupFirst) {
    engine::Random random(7);
    const CampaignPerkConfig three = Table({"rail", "rail2", "fast", "faster", "carry"},
                                           {"RailPiece", "RailPiece", "Speed", "Speed", "Carry"});
    std::set<std::string> secondGroups;
    for (int draw = 0; draw < 50; ++draw) {
        auto perks = three.GetRandomPerks(3, random);
        ASSERT_EQ(perks.size(), 3u);
        EXPECT_EQ(perks[0]->Group, "RailPiece");
        EXPECT_NE(perks[1]->Group, perks[2]->Group);
        EXPECT_NE(perks[1]->Group, "RailPiece");
        secondGroups.insert(perks[1]->Group);
    }
    EXPECT_EQ(secondGroups.size(), 2u);  // the other groups come in either order

    // Without a rail group nothing is guaranteed, and the three perks still come from three
    // different groups out of four.
    const CampaignPerkConfig noRail = Table({"a", "b", "c", "d"}, {"A", "B", "C", "D"});
    auto perks = noRail.GetRandomPerks(3, random);
    ASSERT_EQ(perks.size(), 3u);
    std::set<std::string> groups;
    for (auto* perk : perks) groups.insert(perk->Group);
    EXPECT_EQ(groups.size(), 3u);

    // Two groups can give only two perks, so the draw comes back shorter than asked instead of
    // repeating a group.
    EXPECT_EQ(Table({"rail", "fast"}, {"RailPiece", "Speed"}).GetRandomPerks(3, random).size(), 2u);
}

TEST(PerkTable, TheFirstRowOfAnIdIsItsPerkAndEveryRowJoinsItsGroup) {
    CampaignPerkConfig config = Table({"fast", "fast", "carry"}, {"Speed", "Other", "Carry"});
    ASSERT_EQ(config.PerksDataByGroup().size(), 3u);
    EXPECT_EQ(config.GetPerkById("fast")->Group, "Speed");
    // Groups keep the order of their rows, so index 1 is "Other". It holds the second "fast" row,
    // although a lookup by that id finds the first.
    EXPECT_EQ(config.PerksDataByGroup()[1].second.front()->Id, "fast");
    EXPECT_EQ(config.GetPerkById("missing"), nullptr);

    // A stat named twice in a cell is one stat, in its first place, with the later value.
    config.Sheet.columns.effect[2] = {{{"railPiece", 1.0}, {"value", 2.0}, {"railPiece", 3.0}}};
    config.ParseData();
    // Looked up after the second parse, so that it reads the rebuilt data.
    const PerkData* carry = config.GetPerkById("carry");
    ASSERT_EQ(carry->Stats.size(), 2u);
    EXPECT_EQ(carry->Stats[0], (std::pair<std::string, double>{"railPiece", 3.0}));
    EXPECT_EQ(*carry->FindStat("railPiece"), 3.0);
}

// Keeps each call in order; the game counts as paused when the last call said so, and as running
// before any call.
struct Pause final : IPauseService {
    std::vector<bool> calls;
    void PauseGame(bool paused) override { calls.push_back(paused); }
    bool IsGamePaused() const override { return !calls.empty() && calls.back(); }
    void AnimateToPause(std::function<void()>) override {}
    void AnimateOutPause(std::function<void()>) override {}
};

struct Popups;
// Tracks the pause popup by its own flag and treats any other name as the perk popup. The flag is
// set before onShow runs, so the presenter created there already finds its popup open.
struct Popups final : testing_fakes::PopupServiceStub {
    std::function<void()> onShow;
    int shown = 0, hidden = 0;
    bool open = false, pauseOpen = false;
    void Shown(core::PopupName) override {
        ++shown;
        open = true;
        if (onShow) onShow();
    }
    void Hidden(core::PopupName) override {
        ++hidden;
        open = false;
    }
    bool IsShowing(core::PopupName name) const override {
        return name == core::PopupName::Pause ? pauseOpen : open;
    }
};

// Keeps every counter text but only the cards of the latest draw.
struct View final : IPerkSelectionView {
    std::vector<std::string> counts;
    std::vector<PerkCardData> cards;
    void SetSelectionCountText(const std::string& text) override { counts.push_back(text); }
    void ShowCards(const std::vector<PerkCardData>& shown) override { cards = shown; }
};

struct Selection : testing::Test {
    engine::World world{std::make_shared<engine::SimulatedWallClock>(0), 3};
    // Four groups of one perk each. The rail group is guaranteed the first place, so Pick, which
    // takes the first card, chooses "rail" whatever the seed.
    CampaignPerkConfig config =
        Table({"rail", "fast", "carry", "more"}, {"RailPiece", "Speed", "Carry", "Workers"});
    Pause pause;
    Popups popups;
    CampaignPerkEvents events;
    PerkService service{config, pause, popups, events, world};
    PerksViewConfig looks;
    std::unique_ptr<PerkSelectionPopupPresenter> presenter;
    View view;
    int finished = 0;
    engine::Lifetime lifetime;

    Selection() {
        // The places in a description follow the order of the stats in the table: {0} is
        // railPiece, {1} is value and {2} is half.
        looks.UpgradesViewData["rail"] = {"Rail", "+{0} rail, {1} and {2}", "rail"};
        looks.UpgradesViewData["fast"] = {"Fast", "{1}% faster", "fast"};
        popups.onShow = [this] {  // what the popup service does with the registered presenter
            presenter = std::make_unique<PerkSelectionPopupPresenter>(service, events, looks, popups);
            presenter->Initialize(view);
        };
        events.OnPerkSelectionFinished().Subscribe(lifetime, [this] {
            ++finished;
            // resumed before the end is announced, unless the pause popup holds the game
            EXPECT_EQ(pause.IsGamePaused(), popups.pauseOpen);
        });
    }
    void Pick() { presenter->OnCardSelected(view.cards.front().PerkId); }
};

// Two pending picks share one popup and one pause. The first pick only moves the counter and draws
// again; the second hides the popup and announces the end.
TEST_F(Selection, EachPendingSelectionIsOnePickInOnePopup) {
    service.StartPerkSelection(2);
    EXPECT_EQ(pause.calls, std::vector<bool>{true});
    EXPECT_EQ(view.counts.back(), "Select Perk (1/2)");
    ASSERT_EQ(view.cards.size(), 3u);
    EXPECT_EQ(view.cards[0].PerkId, "rail");
    EXPECT_EQ(view.cards[0].Description, "+1 rail, 10 and 0.5");
    // The third card, at 0.1 s for each card before it.
    EXPECT_DOUBLE_EQ(view.cards[2].AppearDelay, 0.2);
    Pick();
    EXPECT_EQ(view.counts.back(), "Select Perk (2/2)");
    EXPECT_EQ(finished, 0);
    Pick();
    EXPECT_EQ(popups.hidden, 1);
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(service.GetPerkStats("railPiece"), (std::vector<double>{1, 1}));  // chosen twice, counted twice
    EXPECT_EQ(service.GetPendingPerkAmount(), 0);
}

TEST_F(Selection, LevelsGainedWhileThePopupIsOpenJoinIt) {
    service.StartPerkSelection(1);
    service.StartPerkSelection(1);  // a second level in the same frame
    EXPECT_EQ(popups.shown, 1);
    // The total grows from 1 to 2 while the popup stays open, so it is shown only once.
    EXPECT_EQ(view.counts.back(), "Select Perk (1/2)");
    Pick();
    EXPECT_EQ(popups.open, true);
    Pick();
    EXPECT_EQ(popups.hidden, 1);
    EXPECT_EQ(service.GetPerkStats("railPiece").size(), 2u);
    EXPECT_EQ(finished, 1);
    service.SelectPerk("rail");  // nothing pending: stays at 0
    EXPECT_EQ(service.GetPendingPerkAmount(), 0);
}

// The listener asks for another selection from inside the announcement of the end. The popup must
// then stay open, the game must be paused again, and the counter goes on to 2/2 instead of
// starting over.
TEST_F(Selection, ALevelGainedAsTheSelectionEndsKeepsThePopupForItsPick) {
    bool once = true;
    events.OnPerkSelectionFinished().Subscribe(lifetime, [&] {
        // Clears the flag before starting the selection, so the second end does not ask for yet
        // another one.
        if (std::exchange(once, false)) service.StartPerkSelection(1);
    });
    service.StartPerkSelection(1);
    Pick();
    EXPECT_TRUE(popups.open);
    EXPECT_EQ(view.counts.back(), "Select Perk (2/2)");
    EXPECT_TRUE(pause.IsGamePaused());
    Pick();
    EXPECT_FALSE(popups.open);
    EXPECT_EQ(popups.shown, 1);
    EXPECT_EQ(service.GetPerkStats("railPiece").size(), 2u);
}

// The fixture's own listener also checks this case: at the announcement the game must still be
// paused because the pause popup is open.
TEST_F(Selection, APickMadeWhileThePausePopupIsUpLeavesTheGamePaused) {
    service.StartPerkSelection(1);
    popups.pauseOpen = true;  // the player paused in the same moment
    Pick();
    EXPECT_FALSE(popups.open);
    EXPECT_EQ(finished, 1);
    EXPECT_TRUE(pause.IsGamePaused());  // the pause popup's continue resumes it
}

// Numbers appear without trailing zeros, 10 and 0.5. A place beyond the perk's stats, such as {2}
// with two of them, stays in the text as written.
TEST(PerkCards, DescriptionsTakeTheValuesInTheirGeneralFormat) {
    PerkData perk{"p", {{"a", 10}, {"b", 0.5}}, "G"};
    EXPECT_EQ(PerkSelectionPopupPresenter::FormatDescription("{0} and {1}%", perk), "10 and 0.5%");
    EXPECT_EQ(PerkSelectionPopupPresenter::FormatDescription("{2} too many", perk), "{2} too many");
}

}  // namespace
