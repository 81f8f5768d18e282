#include "engine/ui/Layout.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cmath>
#include <vector>

namespace engine::ui {

namespace {

float PaddingLow(const Padding& padding, int axis) { return axis == 0 ? padding.left : padding.bottom; }
float PaddingSum(const Padding& padding, int axis) {
    return axis == 0 ? padding.left + padding.right : padding.top + padding.bottom;
}

}  // namespace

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
    if (axis == _mainAxis && items.size() > 1) {
        sizes.preferred += spacing * static_cast<float>(items.size() - 1);
        sizes.minimum += spacing * static_cast<float>(items.size() - 1);
    }
    sizes.preferred += PaddingSum(padding, axis);
    sizes.minimum += PaddingSum(padding, axis);
    return sizes;
}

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
    float spare = inner - total;
    if (control && spare > 0) {
        float flexible = 0.0f;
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
            const float share = std::min(1.0f, -spare / give);
            for (std::size_t i = 0; i < count; ++i)
                length[i] -= std::max(0.0f, length[i] - items[i].minimum) * share;
        }
        spare = 0;
    }
    const float slot = (!control && expand && spare > 0) ? spare / static_cast<float>(count) : 0.0f;
    if (slot > 0) spare = 0;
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
        float cursor = size.y - padding.top - spare * fromTop;
        for (std::size_t i = 0; i < count; ++i) {
            start[i] = cursor - length[i] - slot * fromTop;
            cursor -= length[i] + slot + spacing;
        }
    }
}

int GridLayout::Columns(int count, float width) const {
    switch (constraint) {
        case GridConstraint::FixedColumnCount:
            return std::max(1, constraintCount);
        case GridConstraint::FixedRowCount:
            return std::max(1, (count + std::max(1, constraintCount) - 1) / std::max(1, constraintCount));
        case GridConstraint::Flexible:
            break;
    }
    const float inner = width - padding.left - padding.right;
    return std::max(1, static_cast<int>(std::floor((inner + spacing.x + 0.001f) / (cellSize.x + spacing.x))));
}

LayoutGroup::Sizes GridLayout::Measure(int axis, std::span<const LayoutItem> items, glm::vec2 ownSize) const {
    const int count = static_cast<int>(items.size());
    Sizes sizes;
    if (axis == 0) {
        int columns = constraint == GridConstraint::Flexible
                          ? static_cast<int>(std::ceil(std::sqrt(static_cast<float>(count))))
                          : Columns(count, ownSize.x);
        columns = std::max(columns, 1);
        sizes.preferred =
            static_cast<float>(columns) * cellSize.x + static_cast<float>(columns - 1) * spacing.x;
        sizes.minimum = constraint == GridConstraint::Flexible ? cellSize.x : sizes.preferred;
    } else {
        const int columns = Columns(count, ownSize.x);
        const int rows = (count + columns - 1) / columns;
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
            start[i] = top - static_cast<float>(i / columns) * (cellSize.y + spacing.y) - cellSize.y;
            length[i] = cellSize.y;
        }
    }
}

/// The layout pass: sizes bottom-up, then positions top-down, for x and then for y.
struct LayoutPass {
    static std::vector<RectTransform*> Children(const RectTransform& rect) {
        std::vector<RectTransform*> children;
        for (GameObject* child : rect.Owner().Children())
            if (child->ActiveSelf())
                if (auto* childRect = RectTransform::Of(*child)) children.push_back(childRect);
        return children;
    }
    static LayoutGroup* Group(const RectTransform& rect) {
        auto* group = rect.Owner().GetComponent<LayoutGroup>();
        return group && group->Enabled() ? group : nullptr;
    }
    static bool InGroup(const RectTransform& rect) {
        auto* element = rect.Owner().GetComponent<LayoutElement>();
        return !(element && element->Enabled() && element->ignoreLayout);
    }
    static const ContentSizeFitter* Fitter(const RectTransform& rect) {
        auto* fitter = rect.Owner().GetComponent<ContentSizeFitter>();
        return fitter && fitter->Enabled() ? fitter : nullptr;
    }
    static bool Fits(const RectTransform& rect, int axis, float& size) {
        const ContentSizeFitter* fitter = Fitter(rect);
        if (!fitter) return false;
        const FitMode mode = axis == 0 ? fitter->horizontalFit : fitter->verticalFit;
        if (mode == FitMode::Unconstrained) return false;
        size = mode == FitMode::MinSize ? rect._minimum[axis] : rect._preferred[axis];
        return true;
    }
    static float Own(const RectTransform& rect, int axis) {
        float fitted;
        if (Fits(rect, axis, fitted)) return fitted;
        return rect.anchorMin[axis] == rect.anchorMax[axis] ? rect.sizeDelta[axis] : rect._size[axis];
    }
    static std::vector<LayoutItem> Items(const std::vector<RectTransform*>& children, int axis) {
        std::vector<LayoutItem> items;
        for (RectTransform* child : children)
            if (InGroup(*child))
                items.push_back({child, child->_minimum[axis], child->_preferred[axis],
                                 child->_flexible[axis], Own(*child, axis)});
        return items;
    }

    static void Measure(RectTransform& rect, int axis) {
        const auto children = Children(rect);
        for (RectTransform* child : children) Measure(*child, axis);
        float minimum = 0.0f;
        float preferred =
            rect.anchorMin[axis] == rect.anchorMax[axis] ? rect.sizeDelta[axis] : rect._size[axis];
        float flexible = 0.0f;
        if (const LayoutGroup* group = Group(rect)) {
            const auto items = Items(children, axis);
            const auto sizes = group->Measure(axis, items, rect._size);
            minimum = sizes.minimum;
            preferred = sizes.preferred;
            flexible = sizes.flexible;
        } else if (const Text* text = rect.Owner().GetComponent<Text>(); text && text->Enabled()) {
            preferred = text->Preferred(axis == 0 ? 0.0f : rect._size.x)[axis];
        }
        if (const auto* element = rect.Owner().GetComponent<LayoutElement>(); element && element->Enabled()) {
            const float setMinimum = axis == 0 ? element->minWidth : element->minHeight;
            const float setPreferred = axis == 0 ? element->preferredWidth : element->preferredHeight;
            const float setFlexible = axis == 0 ? element->flexibleWidth : element->flexibleHeight;
            if (setMinimum >= 0) minimum = setMinimum;
            if (setPreferred >= 0) preferred = setPreferred;
            if (setFlexible >= 0) flexible = setFlexible;
        }
        rect._minimum[axis] = minimum;
        rect._preferred[axis] = std::max(preferred, minimum);
        rect._flexible[axis] = flexible;
    }

    static void SetPosition(RectTransform& rect, int axis, float value) {
        glm::vec3 position = rect.Transform().LocalPosition();
        if (position[axis] == value) return;
        position[axis] = value;
        rect.Transform().SetLocalPosition(position);
    }

    static void Apply(RectTransform& rect, int axis) {
        const auto children = Children(rect);
        const Rect local = rect.LocalRect();
        std::vector<RectTransform*> placed;
        if (const LayoutGroup* group = Group(rect)) {
            const auto items = Items(children, axis);
            std::vector<float> start(items.size()), length(items.size());
            group->Arrange(axis, items, rect._size, start, length);
            for (std::size_t i = 0; i < items.size(); ++i) {
                RectTransform& child = *items[i].rect;
                child._driven = true;
                child._size[axis] = std::max(0.0f, length[i]);
                SetPosition(child, axis, local.min[axis] + start[i] + child._size[axis] * child.pivot[axis]);
                placed.push_back(&child);
            }
        }
        for (RectTransform* child : children) {
            if (std::find(placed.begin(), placed.end(), child) == placed.end()) {
                child->_driven = false;
                const float anchorLow = local.min[axis] + child->anchorMin[axis] * rect._size[axis];
                const float anchorHigh = local.min[axis] + child->anchorMax[axis] * rect._size[axis];
                float size = anchorHigh - anchorLow + child->sizeDelta[axis];
                Fits(*child, axis, size);
                child->_size[axis] = std::max(0.0f, size);
                // The pivot sits where the anchors place it; a fitted size grows around it.
                const float reference = anchorLow + (anchorHigh - anchorLow) * child->pivot[axis];
                SetPosition(*child, axis, reference + child->anchoredPosition[axis]);
            }
            Apply(*child, axis);
        }
    }

    static void Lay(RectTransform& root) {
        for (int axis = 0; axis < 2; ++axis) {
            Measure(root, axis);
            Apply(root, axis);
        }
    }
};

namespace {

glm::mat4 WindowFromClip(glm::vec2 screen) {
    glm::mat4 m(1.0f);
    m[0][0] = screen.x * 0.5f;
    m[1][1] = -screen.y * 0.5f;
    m[3][0] = screen.x * 0.5f;
    m[3][1] = screen.y * 0.5f;
    return m;
}

void ShareFrame(GameObject& object, const Canvas& root) {
    for (GameObject* child : object.Children()) {
        if (auto* nested = child->GetComponent<Canvas>())
            nested->SetFrame(root.ScreenSize(), root.ScaleFactor(), root.WorldToWindow());
        ShareFrame(*child, root);
    }
}

}  // namespace

void LayoutCanvas(Canvas& canvas, glm::vec2 screen, const glm::mat4* viewProjection) {
    RectTransform* root = RectTransform::Of(canvas.Owner());
    if (!root) return;
    const GameObject* parent = canvas.Owner().Parent();
    const glm::mat4 parentToWorld = parent ? parent->Transform().LocalToWorld() : glm::mat4(1.0f);
    if (canvas.mode == CanvasMode::ScreenSpace) {
        const float scale = canvas.ScaleFor(screen);
        root->SetLaidOut(screen / scale);
        root->Transform().SetLocalPosition(glm::vec3(screen * root->pivot, 0.0f));
        root->Transform().SetLocalRotation(glm::quat(1, 0, 0, 0));
        root->Transform().SetLocalScale(glm::vec3(scale, scale, 1.0f));
        // Window y points down; the canvas's points up.
        glm::mat4 flip(1.0f);
        flip[1][1] = -1.0f;
        flip[3][1] = screen.y;
        canvas.SetFrame(screen, scale, flip * glm::inverse(parentToWorld));
    } else {
        root->SetLaidOut(root->sizeDelta);
        const glm::mat4 toWindow =
            viewProjection ? WindowFromClip(screen) * *viewProjection : canvas.WorldToWindow();
        canvas.SetFrame(screen, 1.0f, toWindow);
    }
    ShareFrame(canvas.Owner(), canvas);
    LayoutPass::Lay(*root);
}

void ForceLayout(RectTransform& rect) {
    if (Canvas* canvas = rect.FindCanvas()) LayoutCanvas(*canvas, canvas->ScreenSize());
}

}  // namespace engine::ui
