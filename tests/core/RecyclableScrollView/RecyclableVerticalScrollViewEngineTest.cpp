/*
 * Checks which item cards a recycling grid list builds and gives back as it scrolls, with real
 * layout around it. The fixture stacks a top spacer, the grid and a bottom spacer inside a
 * scrolled content; the list fills the grid with a window of rows and sizes the spacers for the
 * rest. Owner records the indices created and recycled, and the tests compare those records with
 * ranges worked out from the cell size and scroll offset.
 */
#include "../../engine/ui/UiFixture.h"
#include "core/RecyclableScrollView/RecyclableVerticalScrollViewEngine.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Layout.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using engine::ui::RectTransform;

/// An owner that makes a named card per item, destroys what comes back and keeps a record of both.
class Owner final : public core::IRecyclableScrollViewListener {
public:
    explicit Owner(engine::GameObject& spawnRoot) : _root(spawnRoot) {}
    int GetItemCount() override { return count; }
    engine::GameObject& CreateCard(int index) override {
        created.push_back(index);
        // Made under the spawn root, not the grid: moving the card to its place in the grid is the
        // list's work, which GridOrder then checks.
        auto& card = engine::ui::CreateElement(_root, "Card " + std::to_string(index));
        return card.Owner();
    }
    void RecycleCard(engine::GameObject& card, int index) override {
        recycled.push_back(index);
        // GridOrder is also read straight after a Rebuild, with no frame between, so a destroyed
        // card has to leave the grid's children at once.
        card.Destroy();
    }
    void Forget() { created.clear(), recycled.clear(); }

    int count = 0;
    std::vector<int> created, recycled;

private:
    engine::GameObject& _root;
};

// Half open: Range(0, 3) gives 0, 1, 2, and equal bounds give an empty list.
std::vector<int> Range(int from, int to) {
    std::vector<int> all;
    for (int i = from; i < to; ++i) all.push_back(i);
    return all;
}

/// A viewport of 1000 x 1200 with cells of 300 x 200 spaced 20 apart: three columns, rows 220 apart.
struct RecyclingList : test::UiFixture {
    RecyclingList() {
        input.SetScreenSize({1080, 1920});
        auto& viewport = Element(canvasObject, "Viewport", {0.5f, 0.5f}, {1000, 1200});
        scroll = &viewport.Owner().AddComponent<engine::ui::ScrollView>();
        content = &Element(viewport.Owner(), "Content", {0, 1}, {1000, 0});
        // With the pivot at the top edge, anchoredPosition.y is the distance scrolled down, so
        // zero shows the first row.
        content->pivot = {0, 1};
        auto& column = content->Owner().AddComponent<engine::ui::VerticalLayout>();
        column.controlChildHeight = true;
        content->Owner().AddComponent<engine::ui::ContentSizeFitter>().verticalFit =
            engine::ui::FitMode::PreferredSize;
        // Creation order is layout order: the top spacer has to come before the grid and the
        // bottom one after it, or the spacers would not hold the cards at their scrolled position.
        auto& top = Element(content->Owner(), "Top", {0.5f, 0.5f}, {1000, 0});
        auto& gridRect = Element(content->Owner(), "Grid", {0.5f, 0.5f}, {1000, 0});
        auto& bottom = Element(content->Owner(), "Bottom", {0.5f, 0.5f}, {1000, 0});
        grid = &gridRect.Owner().AddComponent<engine::ui::GridLayout>();
        grid->cellSize = {300, 200};
        grid->spacing = {20, 20};
        scroll->content = content;
        scroll->viewport = &viewport;

        list = &viewport.Owner().AddComponent<core::RecyclableVerticalScrollViewEngine>();
        list->_top = &top.Owner().AddComponent<engine::ui::LayoutElement>();
        list->_bottom = &bottom.Owner().AddComponent<engine::ui::LayoutElement>();
        list->_gridView = grid;
        list->_contentRect = content;
        list->_viewportRect = &viewport;
        list->_scrollRect = scroll;
        list->Initialize(owner);
        Frame();
    }
    /// The item indices of the cards under the grid, in their order there.
    std::vector<int> GridOrder() const {
        std::vector<int> order;
        // Skips the five characters of "Card ", so "Card 12" gives 12. The names set in CreateCard
        // must keep that prefix.
        for (auto* card : grid->Owner().Children()) order.push_back(std::stoi(card->Name().substr(5)));
        return order;
    }
    void ScrollTo(float offset) {
        content->anchoredPosition.y = offset;
        Frame();
    }

    engine::ui::ScrollView* scroll = nullptr;
    RectTransform* content = nullptr;
    engine::ui::GridLayout* grid = nullptr;
    core::RecyclableVerticalScrollViewEngine* list = nullptr;
    Owner owner{canvasObject};
};

TEST_F(RecyclingList, BuildsOnlyTheRowsInViewAndMovesTheWindowWithTheScroll) {
    owner.count = 100;
    list->Rebuild();
    // Three cells and two gaps take 940 of the 1000 units; a fourth would need 1260. A hundred
    // items then fill 34 rows, and 34 * 220 less the last gap is 7460.
    EXPECT_EQ(list->Columns(), 3);
    EXPECT_EQ(list->Rows(), 34);
    EXPECT_FLOAT_EQ(list->TotalHeight(), 7460);
    // Seven rows of three: 1200 / 220 reaches into a sixth row, and one more covers a partly
    // scrolled first row. They take 7 * 220 - 20 = 1520, leaving 5940 for the bottom spacer.
    EXPECT_EQ(owner.created, Range(0, 21));
    EXPECT_FLOAT_EQ(list->_top->preferredHeight, 0);
    EXPECT_FLOAT_EQ(list->_bottom->preferredHeight, 5940);
    Frame();
    EXPECT_NEAR(content->Size().y, 7460, 0.5f);  // the spacers keep the full height

    owner.Forget();
    // 500 / 220 makes row 2 the first one, so the window is items 6 to 26 and the top spacer is 2
    // * 220 = 440. Cards 6 to 20 stay untouched.
    ScrollTo(500);
    EXPECT_EQ(owner.recycled, Range(0, 6));
    EXPECT_EQ(owner.created, Range(21, 27));
    EXPECT_EQ(GridOrder(), Range(6, 27));
    EXPECT_FLOAT_EQ(list->_top->preferredHeight, 440);
    EXPECT_FLOAT_EQ(list->_bottom->preferredHeight, 5500);

    owner.Forget();
    ScrollTo(600);  // less than a row further: nothing happens
    EXPECT_TRUE(owner.created.empty() && owner.recycled.empty());

    ScrollTo(5000);  // a long jump replaces every card
    EXPECT_EQ(owner.recycled, Range(6, 27));
    EXPECT_EQ(owner.created, Range(66, 87));
    EXPECT_EQ(GridOrder(), Range(66, 87));

    owner.Forget();
    ScrollTo(230);  // and back up: built from the bottom, each new card first in the grid
    auto upwards = Range(3, 24);
    std::reverse(upwards.begin(), upwards.end());
    EXPECT_EQ(owner.created, upwards);
    EXPECT_EQ(GridOrder(), Range(3, 24));
}

TEST_F(RecyclingList, AShortOrEmptyListFillsWhatItHas) {
    list->Rebuild();
    EXPECT_TRUE(owner.created.empty());
    EXPECT_EQ(list->Rows(), 0);
    // No rows means no gap to take off, so the height is zero and not -20.
    EXPECT_FLOAT_EQ(list->TotalHeight(), 0);

    owner.count = 7;
    list->Rebuild();
    EXPECT_EQ(list->Rows(), 3);
    EXPECT_EQ(GridOrder(), Range(0, 7));
    Frame();
    EXPECT_NEAR(RectTransform::Of(*grid->Owner().Children()[6])->WindowRect().min.x,
                RectTransform::Of(*grid->Owner().Children()[0])->WindowRect().min.x,
                0.5f);  // alone on its row
}

TEST_F(RecyclingList, PullingPastAnEndDoesNotMoveTheWindow) {
    owner.count = 100;
    list->Rebuild();
    owner.Forget();
    content->anchoredPosition.y = -80;
    // Update is called directly, without a frame that would let the scroll view move the content
    // in between. Both offsets lie outside the list: above its start, and beyond its 7460 units.
    list->Update();
    content->anchoredPosition.y = 8000;
    list->Update();
    EXPECT_TRUE(owner.created.empty() && owner.recycled.empty());
}

TEST_F(RecyclingList, ARebuildAfterTheListShrankBelowThePositionShowsItsLastRows) {
    owner.count = 100;
    list->Rebuild();
    ScrollTo(5000);
    owner.count = 40;  // 14 rows, 3060 high
    owner.Forget();
    list->Rebuild();
    // The old cards come back under their old indices, which may lie past the new item count.
    EXPECT_EQ(owner.recycled, Range(66, 87));
    EXPECT_FLOAT_EQ(content->anchoredPosition.y, 3060 - 1200);  // the bottom of the shorter list
    // 1860 / 220 makes row 8 the first, so the window starts at item 24 and is cut off at the 40
    // items there are.
    EXPECT_EQ(GridOrder(), Range(24, 40));
    for (int frame = 0; frame < 60; ++frame) Frame();  // and it stays there
    EXPECT_NEAR(content->anchoredPosition.y, 3060 - 1200, 0.5f);
    EXPECT_NEAR(content->Size().y, 3060, 0.5f);
    EXPECT_EQ(GridOrder(), Range(24, 40));
}

TEST_F(RecyclingList, AViewportNarrowerThanACellBuildsNothing) {
    grid->cellSize = {1200, 200};
    owner.count = 10;
    list->Rebuild();
    // Zero columns must be caught before item counts are divided by it, on scrolling as well as on
    // a rebuild.
    EXPECT_EQ(list->Columns(), 0);
    EXPECT_TRUE(owner.created.empty());
    ScrollTo(400);
    EXPECT_TRUE(owner.created.empty());
}

}  // namespace
