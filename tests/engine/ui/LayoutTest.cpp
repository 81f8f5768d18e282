/*
 * Lays out interface elements under a canvas and compares the rectangles they get in the window
 * with positions worked out by hand. A test builds its elements, sets anchors, sizes and layout
 * components, and calls Frame before it reads the results. Element offsets are in canvas units
 * with y up, while window positions are in pixels with y down; at scale 1 the lengths agree. Where
 * a test sets no screen size, the numbers rest on a window of 540 by 960.
 */
#include "UiFixture.h"

#include "engine/ui/Layout.h"
#include "engine/ui/Text.h"

namespace {

using engine::ui::Rect;
using engine::ui::RectTransform;

// The position is that of the top left corner. The element's name is added to a failure because
// one test checks several rectangles.
void ExpectWindowRect(const RectTransform& rect, glm::vec2 position, glm::vec2 size) {
    const Rect box = rect.WindowRect();
    EXPECT_NEAR(box.min.x, position.x, 0.01f) << rect.Owner().Name();
    EXPECT_NEAR(box.min.y, position.y, 0.01f) << rect.Owner().Name();
    EXPECT_NEAR(box.Width(), size.x, 0.01f) << rect.Owner().Name();
    EXPECT_NEAR(box.Height(), size.y, 0.01f) << rect.Owner().Name();
}

using Layout = test::UiFixture;

TEST_F(Layout, AnchorsPivotsAndOffsetsPlaceRectangles) {
    struct Case {
        const char* name;
        glm::vec2 anchorMin, anchorMax, pivot, position, sizeDelta;
        glm::vec2 windowPosition, windowSize;  // y down from the top left
    };
    // A size is the span between the anchors plus sizeDelta: the stretched case gives 540 - 20 =
    // 520 and 960 - 40 = 920. The pivot is the point of the element that sits at the anchor, so
    // the centred case starts at (540 - 100) / 2 = 220.
    const Case cases[] = {
        {"centre", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}, {220, 455}, {100, 50}},
        {"top left, moved in", {0, 1}, {0, 1}, {0, 1}, {10, -20}, {100, 50}, {10, 20}, {100, 50}},
        {"bottom right corner", {1, 0}, {1, 0}, {1, 0}, {0, 0}, {40, 30}, {500, 930}, {40, 30}},
        {"stretched with insets", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -40}, {10, 20}, {520, 920}},
        {"top bar", {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 80}, {0, 0}, {540, 80}},
    };
    for (const Case& c : cases) {
        auto& rect = engine::ui::CreateElement(canvasObject, c.name);
        rect.anchorMin = c.anchorMin;
        rect.anchorMax = c.anchorMax;
        rect.pivot = c.pivot;
        rect.anchoredPosition = c.position;
        rect.sizeDelta = c.sizeDelta;
    }
    Frame();
    // Elements are found again by name, so two cases must not share one.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ExpectWindowRect(*RectTransform::Of(*canvasObject.FindChild(c.name)), c.windowPosition, c.windowSize);
    }
}

TEST_F(Layout, CanvasScalesWithTheWindowAndKeepsChildrenInPlace) {
    input.SetScreenSize({1080, 1920});
    auto& badge = Element(canvasObject, "Badge", {1, 1}, {100, 40}, {-10, -10});
    Frame();
    EXPECT_FLOAT_EQ(canvas.ScaleFactor(), 2.0f);
    // At scale 2 the 100 by 40 units become 200 by 80 pixels and the inset of 10 becomes 20, which
    // puts the left edge at 1080 - 20 - 200.
    ExpectWindowRect(badge, {1080 - 220, 20}, {200, 80});
    // A wider window with the width matched keeps 540 units across; the height grows.
    input.SetScreenSize({1080, 2400});
    Frame();
    EXPECT_NEAR(root.Size().x, 540.0f, 0.01f);
    EXPECT_NEAR(root.Size().y, 1200.0f, 0.01f);
    // A landscape window would push a portrait screen off its top and bottom if the width ruled:
    // the 960 units of height fit, and the width grows instead.
    input.SetScreenSize({1280, 720});
    Frame();
    // The scale is 720 / 960. Had the width ruled, it would be 1280 / 540, about 2.37, and only
    // some 304 units of height would fit.
    EXPECT_FLOAT_EQ(canvas.ScaleFactor(), 0.75f);
    EXPECT_NEAR(root.Size().y, 960.0f, 0.01f);
    EXPECT_NEAR(root.Size().x, 1280.0f / 0.75f, 0.01f);
}

TEST_F(Layout, RowColumnAndGridPlaceChildrenInOrder) {
    auto& row = Element(canvasObject, "Row", {0, 1}, {300, 60}, {0, 0});
    row.pivot = {0, 1};
    auto& rowLayout = row.Owner().AddComponent<engine::ui::HorizontalLayout>();
    rowLayout.padding = {10, 10, 5, 5};
    rowLayout.spacing = 10;
    rowLayout.childAlignment = engine::ui::Alignment::Left;
    for (float width : {50.0f, 80.0f, 30.0f}) Element(row.Owner(), "Cell", {0.5f, 0.5f}, {width, 20});

    auto& column = Element(canvasObject, "Column", {0, 1}, {200, 400}, {0, -100});
    column.pivot = {0, 1};
    auto& columnLayout = column.Owner().AddComponent<engine::ui::VerticalLayout>();
    columnLayout.spacing = 4;
    // The layout sets both sizes of its items: they fill the column's 200 units and take the
    // height from their LayoutElement, so the 10 by 10 given below is overridden.
    columnLayout.controlChildWidth = columnLayout.expandChildWidth = true;
    columnLayout.controlChildHeight = true;
    for (float height : {30.0f, 50.0f}) {
        auto& item = Element(column.Owner(), "Item", {0.5f, 0.5f}, {10, 10});
        item.Owner().AddComponent<engine::ui::LayoutElement>().preferredHeight = height;
    }

    auto& grid = Element(canvasObject, "Grid", {0, 1}, {230, 10}, {0, -600});
    grid.pivot = {0, 1};
    auto& gridLayout = grid.Owner().AddComponent<engine::ui::GridLayout>();
    gridLayout.cellSize = {100, 50};
    gridLayout.spacing = {20, 10};
    grid.Owner().AddComponent<engine::ui::ContentSizeFitter>().verticalFit =
        engine::ui::FitMode::PreferredSize;
    for (int i = 0; i < 5; ++i) Element(grid.Owner(), "Card", {0.5f, 0.5f}, {1, 1});
    Frame();

    auto cells = row.Owner().Children();
    // Each x adds the width before it and the spacing: 10, then 10 + 50 + 10 = 70, then 70 + 80 +
    // 10 = 160. In y the cells are centred between the paddings: 5 + (50 - 20) / 2 = 15 + 5.
    ExpectWindowRect(*RectTransform::Of(*cells[0]), {10, 20}, {50, 20});
    ExpectWindowRect(*RectTransform::Of(*cells[1]), {70, 20}, {80, 20});
    ExpectWindowRect(*RectTransform::Of(*cells[2]), {160, 20}, {30, 20});

    auto items = column.Owner().Children();
    ExpectWindowRect(*RectTransform::Of(*items[0]), {0, 100}, {200, 30});
    ExpectWindowRect(*RectTransform::Of(*items[1]), {0, 134}, {200, 50});

    // Two columns fit 230 units; five cards make three rows, and the fitter sizes the grid to them.
    EXPECT_EQ(gridLayout.Columns(5, grid.Size().x), 2);
    // Two cells and a gap take 220 of the 230 units, and a third would need 340. The height of 10
    // set above gives way to the fitter's 170.
    EXPECT_NEAR(grid.Size().y, 3 * 50 + 2 * 10, 0.01f);
    auto cards = grid.Owner().Children();
    ExpectWindowRect(*RectTransform::Of(*cards[0]), {0, 600}, {100, 50});
    ExpectWindowRect(*RectTransform::Of(*cards[1]), {120, 600}, {100, 50});
    // The fifth card opens the third row: 600 + 2 * (50 + 10) = 720.
    ExpectWindowRect(*RectTransform::Of(*cards[4]), {0, 720}, {100, 50});
}

TEST_F(Layout, ColumnGrowsWithTextThatWrapsToItsWidth) {
    auto& column = Element(canvasObject, "Column", {0.5f, 0.5f}, {200, 10});
    auto& layout = column.Owner().AddComponent<engine::ui::VerticalLayout>();
    layout.controlChildWidth = layout.expandChildWidth = layout.controlChildHeight = true;
    column.Owner().AddComponent<engine::ui::ContentSizeFitter>().verticalFit =
        engine::ui::FitMode::PreferredSize;
    auto& label = engine::ui::CreateElement(column.Owner(), "Label").Owner().AddComponent<engine::ui::Text>();
    label.fontSize = 20;
    label.text = "one two three four five six seven eight nine ten";
    Frame();
    // A width of 0 sets no limit here, so this is the height of the text on one line.
    const float oneLine = label.Preferred(0).y;
    EXPECT_GT(label.Block().lines.size(), 1u);
    // The wrapped height depends on the width, so the label must have its 200 units before its
    // height is asked for. It is the only child and no padding is set, so its height is also the
    // column's.
    EXPECT_NEAR(column.Size().y, label.Preferred(200).y, 0.01f);
    EXPECT_GT(column.Size().y, oneLine * 1.5f);
}

}  // namespace
