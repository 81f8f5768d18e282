/*
 * Turns a canvas tree into sizes and local positions. `LayoutCanvas` sets the root's size and the
 * canvas frame for the given window, then `LayoutPass` reads the tree into a flat node list and
 * walks it twice per axis: `Measure` stores minimum, preferred and flexible sizes from the leaves
 * up, and `Apply` hands out real sizes and positions from the root down. Groups take part in both
 * walks through their own `Measure` and `Arrange`, which see plain numbers and touch no objects.
 * The x axis must be finished before y starts, because wrapped text and grids derive their heights
 * from the width just applied.
 */
#include "engine/ui/Layout.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace engine::ui {

namespace {

// The low edge is the bottom on axis 1, since canvas y points up.
float PaddingLow(const Padding& padding, int axis) { return axis == 0 ? padding.left : padding.bottom; }
float PaddingSum(const Padding& padding, int axis) {
    return axis == 0 ? padding.left + padding.right : padding.top + padding.bottom;
}

}  // namespace

// Along the main axis the children's sizes add up; across it the largest one counts. A child the
// group does not control counts with its own size as both minimum and preferred, and its flexible
// weight is ignored. Three controlled children preferring 50, with spacing 10 and padding 5 on
// both sides, give 3 * 50 + 2 * 10 + 10 = 180.
LayoutGroup::Sizes LinearLayout::Measure(int axis, std::span<const LayoutItem> items, glm::vec2) const {
    const bool control = axis == 0 ? controlChildWidth : controlChildHeight;
    Sizes sizes;
    for (const auto& item : items) {
        const float preferred = control ? item.preferred : item.own;
        const float minimum = control ? item.minimum : item.own;
        if (axis == _mainAxis) {
            sizes.preferred += preferred;
            sizes.minimum += minimum;
            sizes.flexible += control ? item.flexible : 0.0f;
        } else {
            sizes.preferred = std::max(sizes.preferred, preferred);
            sizes.minimum = std::max(sizes.minimum, minimum);
            sizes.flexible = std::max(sizes.flexible, control ? item.flexible : 0.0f);
        }
    }
    // Spacing lies between children only, and the size test also keeps the unsigned `size() - 1`
    // from wrapping round for an empty group.
    if (axis == _mainAxis && items.size() > 1) {
        sizes.preferred += spacing * static_cast<float>(items.size() - 1);
        sizes.minimum += spacing * static_cast<float>(items.size() - 1);
    }
    sizes.preferred += PaddingSum(padding, axis);
    sizes.minimum += PaddingSum(padding, axis);
    return sizes;
}

// Expects `start` and `length` to hold one entry per item. Across the main axis each child is
// sized and aligned by itself; along it the children share the room that is left over or lacking.
void LinearLayout::Arrange(int axis, std::span<const LayoutItem> items, glm::vec2 size,
                           std::span<float> start, std::span<float> length) const {
    const bool control = axis == 0 ? controlChildWidth : controlChildHeight;
    const bool expand = axis == 0 ? expandChildWidth : expandChildHeight;
    const float inner = size[axis] - PaddingSum(padding, axis);
    const std::size_t count = items.size();
    if (count == 0) return;

    if (axis != _mainAxis) {
        const float fraction =
            axis == 0 ? HorizontalFraction(childAlignment) : VerticalFraction(childAlignment);
        for (std::size_t i = 0; i < count; ++i) {
            float extent = items[i].own;
            // Expanding stretches a child across the row or column only when the group controls
            // its size; otherwise it keeps its own extent and is just aligned.
            if (control)
                extent = (expand || items[i].flexible > 0) ? inner
                                                           : std::max(items[i].minimum, items[i].preferred);
            length[i] = extent;
            start[i] = PaddingLow(padding, axis) + (inner - extent) * fraction;
        }
        return;
    }

    float total = spacing * static_cast<float>(count - 1);
    for (std::size_t i = 0; i < count; ++i) {
        length[i] = control ? items[i].preferred : items[i].own;
        total += length[i];
    }
    // Negative when the children ask for more than the group has.
    float spare = inner - total;
    if (control && spare > 0) {
        float flexible = 0.0f;
        // Expanding gives each child a weight of at least 1. With 300 inside, children of 100 and
        // 50 and spacing 10, 140 is spare; weights 1 and 3 add 35 and 105, making 135 and 155,
        // which fill the group exactly.
        for (auto& item : items) flexible += std::max(item.flexible, expand ? 1.0f : 0.0f);
        if (flexible > 0) {
            for (std::size_t i = 0; i < count; ++i)
                length[i] += spare * std::max(items[i].flexible, expand ? 1.0f : 0.0f) / flexible;
            spare = 0;
        }
    } else if (control && spare < 0) {
        // Too little room: give back from what each child asked beyond its minimum.
        float give = 0.0f;
        for (std::size_t i = 0; i < count; ++i) give += std::max(0.0f, length[i] - items[i].minimum);
        if (give > 0) {
            // Children shrink in proportion to what they hold above their minimum. Lengths 150 and
            // 100 with minimums 100 and 50 in a room of 200 can give 100 and must give 50, so the
            // share is 0.5 and they become 125 and 75. The cap of 1 stops them at their minimum;
            // what still does not fit overflows.
            const float share = std::min(1.0f, -spare / give);
            for (std::size_t i = 0; i < count; ++i)
                length[i] -= std::max(0.0f, length[i] - items[i].minimum) * share;
        }
        spare = 0;
    }
    // Children that keep their own size cannot grow, so expanding widens the room around them
    // instead. A spare 60 over three children gives slots of 20, and an alignment fraction of 0.5
    // puts 10 of it before each child.
    const float slot = (!control && expand && spare > 0) ? spare / static_cast<float>(count) : 0.0f;
    if (slot > 0) spare = 0;
    // Uncontrolled children may overflow; with the negative remainder dropped they start at the
    // padding and run over the far end, whatever the alignment.
    spare = std::max(spare, 0.0f);

    if (axis == 0) {
        const float fraction = HorizontalFraction(childAlignment);
        float cursor = padding.left + spare * fraction;
        for (std::size_t i = 0; i < count; ++i) {
            start[i] = cursor + slot * fraction;
            cursor += length[i] + slot + spacing;
        }
    } else {
        // Columns run from the top down.
        const float fromTop = 1.0f - VerticalFraction(childAlignment);
        // The cursor is the upper edge of the next child, while `start` wants the lower one, hence
        // the subtraction of the length. At height 200 with top padding 10, spacing 5 and nothing
        // spare, children 30 tall start at 160 and then at 125.
        float cursor = size.y - padding.top - spare * fromTop;
        for (std::size_t i = 0; i < count; ++i) {
            start[i] = cursor - length[i] - slot * fromTop;
            cursor -= length[i] + slot + spacing;
        }
    }
}

// Returns at least 1 in every case, so callers can divide by the result.
int GridLayout::Columns(int count, float width) const {
    switch (constraint) {
        case GridConstraint::FixedColumnCount:
            return std::max(1, constraintCount);
        case GridConstraint::FixedRowCount:
            // Division rounded up: 7 children in 3 rows need (7 + 2) / 3 = 3 columns. The grid may
            // end up with fewer rows than asked: 4 children in 3 rows get 2 columns, which fill
            // only 2 rows.
            return std::max(1, (count + std::max(1, constraintCount) - 1) / std::max(1, constraintCount));
        case GridConstraint::Flexible:
            break;
    }
    const float inner = width - padding.left - padding.right;
    // n cells have n - 1 gaps, so one extra gap is added before dividing: a width of 320 with
    // cells of 100 and spacing 10 gives 330 / 110 = 3. The small addend keeps an exact fit from
    // being rounded down to one column fewer.
    return std::max(1, static_cast<int>(std::floor((inner + spacing.x + 0.001f) / (cellSize.x + spacing.x))));
}

LayoutGroup::Sizes GridLayout::Measure(int axis, std::span<const LayoutItem> items, glm::vec2 ownSize) const {
    const int count = static_cast<int>(items.size());
    Sizes sizes;
    if (axis == 0) {
        // A flexible grid's width is not settled while widths are being measured, so it asks for a
        // roughly square block, such as 4 columns for 10 children, and accepts a single column as
        // its minimum. `Arrange` later uses the columns that really fit.
        int columns = constraint == GridConstraint::Flexible
                          ? static_cast<int>(std::ceil(std::sqrt(static_cast<float>(count))))
                          : Columns(count, ownSize.x);
        columns = std::max(columns, 1);
        sizes.preferred =
            static_cast<float>(columns) * cellSize.x + static_cast<float>(columns - 1) * spacing.x;
        sizes.minimum = constraint == GridConstraint::Flexible ? cellSize.x : sizes.preferred;
    } else {
        // `ownSize.x` already holds the width applied in the x walk, so the row count here matches
        // the one `Arrange` will use.
        const int columns = Columns(count, ownSize.x);
        const int rows = (count + columns - 1) / columns;
        // Without the test an empty grid would ask for minus one spacing.
        sizes.preferred =
            rows > 0 ? static_cast<float>(rows) * cellSize.y + static_cast<float>(rows - 1) * spacing.y : 0;
        sizes.minimum = sizes.preferred;
    }
    sizes.preferred += PaddingSum(padding, axis);
    sizes.minimum += PaddingSum(padding, axis);
    return sizes;
}

void GridLayout::Arrange(int axis, std::span<const LayoutItem> items, glm::vec2 size, std::span<float> start,
                         std::span<float> length) const {
    const int count = static_cast<int>(items.size());
    if (count == 0) return;
    const int columns = Columns(count, size.x);
    const int rows = (count + columns - 1) / columns;
    // A grid with fewer children than columns is aligned by the cells it fills, not by the empty
    // ones after them.
    const int usedColumns = std::min(columns, count);
    if (axis == 0) {
        const float used =
            static_cast<float>(usedColumns) * cellSize.x + static_cast<float>(usedColumns - 1) * spacing.x;
        const float spare = std::max(0.0f, size.x - PaddingSum(padding, 0) - used);
        const float left = padding.left + spare * HorizontalFraction(childAlignment);
        for (int i = 0; i < count; ++i) {
            start[i] = left + static_cast<float>(i % columns) * (cellSize.x + spacing.x);
            length[i] = cellSize.x;
        }
    } else {
        const float used = static_cast<float>(rows) * cellSize.y + static_cast<float>(rows - 1) * spacing.y;
        const float spare = std::max(0.0f, size.y - PaddingSum(padding, 1) - used);
        const float top = size.y - padding.top - spare * (1.0f - VerticalFraction(childAlignment));
        for (int i = 0; i < count; ++i) {
            // Rows count downwards from `top`, and the last cell height is taken off because
            // `start` is the lower edge.
            start[i] = top - static_cast<float>(i / columns) * (cellSize.y + spacing.y) - cellSize.y;
            length[i] = cellSize.y;
        }
    }
}

/// The layout pass: sizes bottom-up, then positions top-down, for x and then for y. The tree is
/// read once, with the components that matter to it, and then walked four times: the pass changes
/// sizes and positions only, never what is active or which components an object has.
struct LayoutPass {
    // One object of the tree as the pass sees it. Children are named by index, not by pointer,
    // because the node list reallocates while it is being filled.
    struct Node {
        RectTransform* rect;
        const LayoutGroup* group;         // enabled
        const LayoutElement* element;     // enabled
        const ContentSizeFitter* fitter;  // enabled
        const Text* text;                 // enabled
        bool inGroup;                     // placed by the group above, when there is one
        bool placed;                      // by its group, along the axis being applied
        std::uint32_t firstChild = 0;     // its children are nodes [firstChild, firstChild + children)
        std::uint32_t children = 0;
    };
    std::vector<Node> nodes;
    std::vector<LayoutItem> items;  // scratch for one group at a time
    // Shared by all groups like `items`, so `Apply` must be done with them before it descends into
    // a child, whose own group overwrites them.
    std::vector<float> start, length;

    template <typename T>
    static const T* EnabledComponent(const GameObject& object) {
        // A disabled component is treated as if the object did not have it.
        const T* found = object.GetComponent<T>();
        return found && found->Enabled() ? found : nullptr;
    }
    static Node Read(RectTransform& rect) {
        const GameObject& object = rect.Owner();
        Node node{&rect,
                  EnabledComponent<LayoutGroup>(object),
                  EnabledComponent<LayoutElement>(object),
                  EnabledComponent<ContentSizeFitter>(object),
                  EnabledComponent<Text>(object),
                  true,
                  false};
        node.inGroup = !(node.element && node.element->ignoreLayout);
        return node;
    }

    /// Breadth first, so that each node's children lie side by side.
    explicit LayoutPass(RectTransform& root) {
        nodes.push_back(Read(root));
        // The list is both queue and result: it grows while the loop runs, so it is walked by
        // index. With a root holding A and B, and A holding C and D, the nodes are root 0, A 1, B
        // 2, C 3, D 4, and A records first child 3 and count 2. An inactive child, or one without
        // a rectangle, is left out with everything below it.
        for (std::size_t at = 0; at < nodes.size(); ++at) {
            const auto first = static_cast<std::uint32_t>(nodes.size());
            for (GameObject* child : nodes[at].rect->Owner().Children())
                if (child->ActiveSelf())
                    if (auto* childRect = RectTransform::Of(*child)) nodes.push_back(Read(*childRect));
            nodes[at].firstChild = first;
            nodes[at].children = static_cast<std::uint32_t>(nodes.size()) - first;
        }
    }

    // Writes `size` only when it returns true; `Apply` relies on that to keep the anchored size.
    // `Measure` must have run for this axis, as it fills in the values read here.
    static bool Fits(const Node& node, int axis, float& size) {
        if (!node.fitter) return false;
        const FitMode mode = axis == 0 ? node.fitter->horizontalFit : node.fitter->verticalFit;
        if (mode == FitMode::Unconstrained) return false;
        size = mode == FitMode::MinSize ? node.rect->_minimum[axis] : node.rect->_preferred[axis];
        return true;
    }
    static float Own(const Node& node, int axis) {
        float fitted;
        if (Fits(node, axis, fitted)) return fitted;
        const RectTransform& rect = *node.rect;
        // With anchors apart the size depends on the parent, which is not settled yet during
        // measuring, so the last laid-out size stands in.
        return rect.anchorMin[axis] == rect.anchorMax[axis] ? rect.sizeDelta[axis] : rect._size[axis];
    }
    // Collects the children that the group places, in child order; `Apply` matches results to
    // children by that same order. The span looks into `items` and holds only until the next call.
    std::span<const LayoutItem> Items(const Node& node, int axis) {
        items.clear();
        for (std::uint32_t i = node.firstChild; i < node.firstChild + node.children; ++i) {
            const Node& child = nodes[i];
            const RectTransform& rect = *child.rect;
            if (child.inGroup)
                items.push_back({child.rect, rect._minimum[axis], rect._preferred[axis], rect._flexible[axis],
                                 Own(child, axis)});
        }
        return items;
    }

    // Children go first, since a group's sizes are built from theirs; this also keeps the shared
    // scratch from being overwritten while in use.
    void Measure(std::uint32_t index, int axis) {
        for (std::uint32_t i = nodes[index].firstChild; i < nodes[index].firstChild + nodes[index].children;
             ++i)
            Measure(i, axis);
        const Node& node = nodes[index];
        RectTransform& rect = *node.rect;
        float minimum = 0.0f;
        float preferred =
            rect.anchorMin[axis] == rect.anchorMax[axis] ? rect.sizeDelta[axis] : rect._size[axis];
        float flexible = 0.0f;
        // A group takes precedence over text on the same object; with neither, the preferred size
        // is the object's own.
        if (node.group) {
            const auto sizes = node.group->Measure(axis, Items(node, axis), rect._size);
            minimum = sizes.minimum;
            preferred = sizes.preferred;
            flexible = sizes.flexible;
        } else if (node.text) {
            preferred = node.text->Preferred(axis == 0 ? 0.0f : rect._size.x)[axis];
        }
        if (const LayoutElement* element = node.element) {
            const float setMinimum = axis == 0 ? element->minWidth : element->minHeight;
            const float setPreferred = axis == 0 ? element->preferredWidth : element->preferredHeight;
            const float setFlexible = axis == 0 ? element->flexibleWidth : element->flexibleHeight;
            // Zero counts as a set value; only a negative one leaves the measured size in place.
            if (setMinimum >= 0) minimum = setMinimum;
            if (setPreferred >= 0) preferred = setPreferred;
            if (setFlexible >= 0) flexible = setFlexible;
        }
        rect._minimum[axis] = minimum;
        // Preferred never falls below minimum: a minimum of 120 over a preferred 80 stores 120.
        // The shrinking step in `LinearLayout::Arrange` starts from this.
        rect._preferred[axis] = std::max(preferred, minimum);
        rect._flexible[axis] = flexible;
    }

    // Changes one axis and leaves the others alone; an unchanged value is not written back.
    static void SetPosition(RectTransform& rect, int axis, float value) {
        glm::vec3 position = rect.Transform().LocalPosition();
        if (position[axis] == value) return;
        position[axis] = value;
        rect.Transform().SetLocalPosition(position);
    }

    // The node's own size along `axis` must be final on entry: its parent's call has set it, or
    // `LayoutCanvas` for the root. Only the children are written here.
    void Apply(std::uint32_t index, int axis) {
        const Node& node = nodes[index];
        RectTransform& rect = *node.rect;
        const Rect local = rect.LocalRect();
        const std::uint32_t first = node.firstChild, end = node.firstChild + node.children;
        for (std::uint32_t i = first; i < end; ++i) nodes[i].placed = false;
        if (node.group) {
            const auto groupItems = Items(node, axis);
            start.assign(groupItems.size(), 0.0f);
            length.assign(groupItems.size(), 0.0f);
            node.group->Arrange(axis, groupItems, rect._size, start, length);
            std::size_t item = 0;
            for (std::uint32_t i = first; i < end; ++i) {
                if (!nodes[i].inGroup) continue;
                RectTransform& child = *nodes[i].rect;
                child._driven = true;
                // A group may hand out a negative length when its padding exceeds its size; it
                // becomes zero here.
                child._size[axis] = std::max(0.0f, length[item]);
                // `start` is measured from the group's lower-left corner, but a position is that
                // of the pivot in the parent's space. With a local minimum of -100, start 10, size
                // 40 and pivot 0.5 the child lands at -100 + 10 + 20 = -70.
                SetPosition(child, axis,
                            local.min[axis] + start[item] + child._size[axis] * child.pivot[axis]);
                nodes[i].placed = true;
                ++item;
            }
        }
        for (std::uint32_t i = first; i < end; ++i) {
            if (!nodes[i].placed) {
                RectTransform& child = *nodes[i].rect;
                child._driven = false;
                // Anchors are fractions of the parent's size. In a parent 200 wide starting at
                // -100, anchors 0 and 1 give -100 and 100, and a `sizeDelta` of -20 leaves a width
                // of 180. When both anchors coincide the size is `sizeDelta` itself.
                const float anchorLow = local.min[axis] + child.anchorMin[axis] * rect._size[axis];
                const float anchorHigh = local.min[axis] + child.anchorMax[axis] * rect._size[axis];
                float size = anchorHigh - anchorLow + child.sizeDelta[axis];
                Fits(nodes[i], axis, size);
                child._size[axis] = std::max(0.0f, size);
                // The pivot sits where the anchors place it; a fitted size grows around it.
                const float reference = anchorLow + (anchorHigh - anchorLow) * child.pivot[axis];
                SetPosition(child, axis, reference + child.anchoredPosition[axis]);
            }
            // Placed children are descended into as well, now that their size is known.
            Apply(i, axis);
        }
    }

    // The root's size must be set beforehand. A fitter on the root does not resize it, because
    // fitted sizes are applied by a parent.
    static void Lay(RectTransform& root) {
        LayoutPass pass(root);
        for (int axis = 0; axis < 2; ++axis) {
            pass.Measure(0, axis);
            pass.Apply(0, axis);
        }
    }
};

namespace {

// Maps clip space to window pixels with y flipped: in an 800 by 600 window, (-1, 1) goes to (0, 0)
// and (0, 0) to (400, 300). The offsets sit in the translation column, so they scale with w and
// the matrix can be applied before the perspective divide.
glm::mat4 WindowFromClip(glm::vec2 screen) {
    glm::mat4 m(1.0f);
    m[0][0] = screen.x * 0.5f;
    m[1][1] = -screen.y * 0.5f;
    m[3][0] = screen.x * 0.5f;
    m[3][1] = screen.y * 0.5f;
    return m;
}

// Nested canvases, shown or not, take the root's frame.
void ShareFrame(GameObject& root, const Canvas& canvas) {
    root.VisitDepthFirst(true, [&](const GameObject& object) {
        if (&object == &root) return;
        if (auto* nested = object.GetComponent<Canvas>())
            nested->SetFrame(canvas.ScreenSize(), canvas.ScaleFactor(), canvas.WorldToWindow());
    });
}

}  // namespace

// Does nothing for a canvas object without a rectangle. The root's size is set before the pass
// runs, since everything below is derived from it.
void LayoutCanvas(Canvas& canvas, glm::vec2 screen, const glm::mat4* viewProjection) {
    RectTransform* root = RectTransform::Of(canvas.Owner());
    if (!root) return;
    const GameObject* parent = canvas.Owner().Parent();
    const glm::mat4 parentToWorld = parent ? parent->Transform().LocalToWorld() : glm::mat4(1.0f);
    if (canvas.mode == CanvasMode::ScreenSpace) {
        const float scale = canvas.ScaleFor(screen);
        // The layout works in canvas units: a 1920 by 1080 window at scale 2 is laid out as 960 by
        // 540, and the root's local scale brings it back to pixels.
        root->SetLaidOut(screen / scale);
        // Puts the pivot where the rectangle's lower-left corner falls on the parent's origin.
        root->Transform().SetLocalPosition(glm::vec3(screen * root->pivot, 0.0f));
        root->Transform().SetLocalRotation(glm::quat(1, 0, 0, 0));
        root->Transform().SetLocalScale(glm::vec3(scale, scale, 1.0f));
        // Window y points down; the canvas's points up.
        glm::mat4 flip(1.0f);
        flip[1][1] = -1.0f;
        flip[3][1] = screen.y;
        // Undoing the parent's transform makes the canvas fill the window wherever its parent
        // stands.
        canvas.SetFrame(screen, scale, flip * glm::inverse(parentToWorld));
    } else {
        // A world-space canvas takes its size from `sizeDelta`, not from the window, and keeps its
        // own transform.
        root->SetLaidOut(root->sizeDelta);
        const glm::mat4 toWindow =
            viewProjection ? WindowFromClip(screen) * *viewProjection : canvas.WorldToWindow();
        canvas.SetFrame(screen, 1.0f, toWindow);
    }
    ShareFrame(canvas.Owner(), canvas);
    LayoutPass::Lay(*root);
}

// Passes no camera matrix, so a world-space canvas keeps its last window mapping. A rectangle
// outside any canvas is left as it is.
void ForceLayout(RectTransform& rect) {
    if (Canvas* canvas = rect.FindCanvas()) LayoutCanvas(*canvas, canvas->ScreenSize());
}

}  // namespace engine::ui
