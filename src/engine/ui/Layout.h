#pragma once

// Layout groups and elements that place an interface object's children.

#include "engine/scene/Component.h"
#include "engine/ui/Geometry.h"

#include <boost/describe/class.hpp>
#include <boost/describe/enum.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>

#include <span>

namespace engine::ui {

class RectTransform;

/// Overrides what a layout group reads from an object. A negative value means "not set".
class LayoutElement final : public Component {
public:
    bool ignoreLayout = false;  // placed by its own anchors, not by the group above
    float minWidth = -1.0f;
    float minHeight = -1.0f;
    float preferredWidth = -1.0f;
    float preferredHeight = -1.0f;
    float flexibleWidth = -1.0f;
    float flexibleHeight = -1.0f;

    BOOST_DESCRIBE_CLASS(LayoutElement, (),
                         (ignoreLayout, minWidth, minHeight, preferredWidth, preferredHeight, flexibleWidth,
                          flexibleHeight),
                         (), ())
};

struct Padding {
    float left = 0.0f;
    float right = 0.0f;
    float top = 0.0f;
    float bottom = 0.0f;
};
BOOST_DESCRIBE_STRUCT(Padding, (), (left, right, top, bottom))

/// What a layout pass knows about one child of a group along one axis (0 x, 1 y).
struct LayoutItem {
    RectTransform* rect;
    float minimum;
    float preferred;
    float flexible;
    float own;  // its own size when the group does not control it
};

/// Places its children (those with a rectangle, active, and not `ignoreLayout`), one axis at a
/// time: widths first, then heights, so text can wrap to its width before it reports its height.
class LayoutGroup : public Component {
public:
    Padding padding;
    Alignment childAlignment = Alignment::TopLeft;

    /// Sizes this group would like along `axis`, from its children's.
    struct Sizes {
        float minimum = 0.0f;
        float preferred = 0.0f;
        float flexible = 0.0f;
    };
    virtual Sizes Measure(int axis, std::span<const LayoutItem> items, glm::vec2 ownSize) const = 0;
    /// Gives each child a position (its rectangle's lower edge, from the group's lower-left corner)
    /// and a size along `axis`, inside the group's `size`.
    virtual void Arrange(int axis, std::span<const LayoutItem> items, glm::vec2 size, std::span<float> start,
                         std::span<float> length) const = 0;

    BOOST_DESCRIBE_CLASS(LayoutGroup, (), (padding, childAlignment), (), ())
};

/// A row (horizontal) or a column (vertical) with spacing between children.
class LinearLayout : public LayoutGroup {
public:
    float spacing = 0.0f;
    bool controlChildWidth = false;  // children take their preferred (and flexible) widths
    bool controlChildHeight = false;
    bool expandChildWidth = false;  // spare room goes to the children
    bool expandChildHeight = false;

    Sizes Measure(int axis, std::span<const LayoutItem> items, glm::vec2 ownSize) const override;
    void Arrange(int axis, std::span<const LayoutItem> items, glm::vec2 size, std::span<float> start,
                 std::span<float> length) const override;

protected:
    explicit LinearLayout(int mainAxis) : _mainAxis(mainAxis) {}

private:
    int _mainAxis;

    BOOST_DESCRIBE_CLASS(LinearLayout, (LayoutGroup),
                         (spacing, controlChildWidth, controlChildHeight, expandChildWidth,
                          expandChildHeight),
                         (), ())
};

class HorizontalLayout final : public LinearLayout {
public:
    HorizontalLayout() : LinearLayout(0) {}
    BOOST_DESCRIBE_CLASS(HorizontalLayout, (LinearLayout), (), (), ())
};

/// Top to bottom.
class VerticalLayout final : public LinearLayout {
public:
    VerticalLayout() : LinearLayout(1) {}
    BOOST_DESCRIBE_CLASS(VerticalLayout, (LinearLayout), (), (), ())
};

enum class GridConstraint { Flexible, FixedColumnCount, FixedRowCount };
BOOST_DESCRIBE_ENUM(GridConstraint, Flexible, FixedColumnCount, FixedRowCount)

/// Cells of one size, filled row by row from the top left. With `Flexible` the columns are as
/// many as fit the group's width.
class GridLayout final : public LayoutGroup {
public:
    glm::vec2 cellSize{100.0f, 100.0f};
    glm::vec2 spacing{0.0f};
    GridConstraint constraint = GridConstraint::Flexible;
    int constraintCount = 2;

    /// Columns for `count` children in a group of `width`.
    int Columns(int count, float width) const;

    Sizes Measure(int axis, std::span<const LayoutItem> items, glm::vec2 ownSize) const override;
    void Arrange(int axis, std::span<const LayoutItem> items, glm::vec2 size, std::span<float> start,
                 std::span<float> length) const override;

    BOOST_DESCRIBE_CLASS(GridLayout, (LayoutGroup), (cellSize, spacing, constraint, constraintCount), (), ())
};

enum class FitMode { Unconstrained, MinSize, PreferredSize };
BOOST_DESCRIBE_ENUM(FitMode, Unconstrained, MinSize, PreferredSize)

/// Sizes its own object to what its content asks for: a scroll list's content to its rows, a
/// label's background to its text.
class ContentSizeFitter final : public Component {
public:
    FitMode horizontalFit = FitMode::Unconstrained;
    FitMode verticalFit = FitMode::Unconstrained;

    BOOST_DESCRIBE_CLASS(ContentSizeFitter, (), (horizontalFit, verticalFit), (), ())
};

/// Lays out the canvas tree that holds `rect` now, for the window size it was last laid out at.
/// Code that reads sizes right after changing content calls it; otherwise layout runs each frame.
void ForceLayout(RectTransform& rect);

class Canvas;
/// Lays out a whole canvas tree for a window of `screen` pixels; a world-space canvas also needs
/// the world camera's projection times view (without one it keeps what it was last seen with).
void LayoutCanvas(Canvas& canvas, glm::vec2 screen, const glm::mat4* viewProjection = nullptr);

}  // namespace engine::ui
