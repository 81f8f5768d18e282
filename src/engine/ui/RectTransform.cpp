/*
 * Turns an element's anchors, pivot and offsets into geometry and maps points between its own
 * plane and window pixels. The mapping goes through one 3x3 matrix built from the outermost canvas
 * and the object's transform, and the window box, the pixel scale and the move to a window point
 * all rest on it. Box and scale also use the stored size, so they are as current as the last
 * layout.
 */
#include "engine/ui/RectTransform.h"

#include "engine/ui/Canvas.h"

#include <glm/mat3x3.hpp>
#include <glm/mat4x4.hpp>

#include <cmath>

namespace engine::ui {

void RectTransform::Awake() { _size = sizeDelta; }

void RectTransform::Stretch(glm::vec2 insetMin, glm::vec2 insetMax) {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    // The upper-right inset is negated because offsets grow up and right. Insets of 10 and 20 with
    // a centred pivot give a `sizeDelta` of -30 and an `anchoredPosition` of -5.
    SetOffsets(insetMin, -insetMax);
}

void RectTransform::Place(glm::vec2 anchor, glm::vec2 size, glm::vec2 position) {
    anchorMin = anchorMax = pivot = anchor;
    sizeDelta = size;
    anchoredPosition = position;
    // Size queries answer correctly at once, before a layout has run.
    _size = size;
}

void RectTransform::SetOffsets(glm::vec2 offsetMin, glm::vec2 offsetMax) {
    sizeDelta = offsetMax - offsetMin;
    anchoredPosition = offsetMin + sizeDelta * pivot;
}

Canvas* RectTransform::FindCanvas() const {
    Canvas* found = nullptr;
    for (const GameObject* at = &Owner(); at; at = at->Parent())
        if (auto* canvas = at->GetComponent<Canvas>()) found = canvas;  // the outermost one is laid out
    return found;
}

glm::mat3 RectTransform::LocalToWindow() const {
    const Canvas* canvas = FindCanvas();
    // Local z is always 0 and depth is not needed, so the z column and row drop out; the w row
    // stays to carry perspective.
    const glm::mat4 full = (canvas ? canvas->WorldToWindow() : glm::mat4(1.0f)) * Transform().LocalToWorld();
    // The plane z = 0 of this object: columns x, y and the translation; rows x, y and w.
    constexpr int pick[3] = {0, 1, 3};
    glm::mat3 result;
    for (int column = 0; column < 3; ++column)
        for (int row = 0; row < 3; ++row) result[column][row] = full[pick[column]][pick[row]];
    return result;
}

glm::vec2 RectTransform::LocalToWindowPoint(glm::vec2 local) const {
    const glm::vec3 mapped = LocalToWindow() * glm::vec3(local, 1.0f);
    if (std::abs(mapped.z) < 1e-9f) return {mapped.x, mapped.y};
    return glm::vec2(mapped) / mapped.z;
}

std::optional<glm::vec2> RectTransform::WindowToLocal(glm::vec2 window) const {
    const glm::mat3 forward = LocalToWindow();
    // A plane seen edge-on or scaled to nothing has no inverse.
    if (std::abs(glm::determinant(forward)) < 1e-12f) return std::nullopt;
    const glm::vec3 local = glm::inverse(forward) * glm::vec3(window, 1.0f);
    if (std::abs(local.z) < 1e-9f) return std::nullopt;
    return glm::vec2(local) / local.z;
}

Rect RectTransform::WindowRect() const {
    const Rect local = LocalRect();
    const glm::vec2 corners[4] = {
        local.min, {local.max.x, local.min.y}, local.max, {local.min.x, local.max.y}};
    // Starts inside out, so the first corner sets both bounds.
    Rect box{glm::vec2(INFINITY), glm::vec2(-INFINITY)};
    for (auto corner : corners) {
        const glm::vec2 mapped = LocalToWindowPoint(corner);
        box.min = glm::min(box.min, mapped);
        box.max = glm::max(box.max, mapped);
    }
    return box;
}

float RectTransform::PixelsPerUnit() const {
    const glm::vec2 centre = LocalRect().Center();
    const glm::vec2 a = LocalToWindowPoint(centre);
    const glm::vec2 b = LocalToWindowPoint(centre + glm::vec2(1.0f, 0.0f));
    const glm::vec2 c = LocalToWindowPoint(centre + glm::vec2(0.0f, 1.0f));
    // Averages both axes: 2 pixels across and 3 up give 2.5. The floor keeps the result above zero
    // for a collapsed element.
    return std::max(0.01f, 0.5f * (glm::length(b - a) + glm::length(c - a)));
}

void RectTransform::MoveToWindowPoint(glm::vec2 window) {
    const GameObject* parent = Owner().Parent();
    const RectTransform* space = parent ? Of(*parent) : nullptr;
    if (!space) return;
    const auto goal = space->WindowToLocal(window);
    const auto now = space->WindowToLocal(PivotWindowPoint());
    if (!goal || !now) return;
    // Both points are in the parent's space, the units of `anchoredPosition`. `now` comes from the
    // current transform, so a second call before the next layout would add its shift on top of the
    // first.
    anchoredPosition += *goal - *now;
}

RectTransform& CreateElement(GameObject& parent, std::string name) {
    GameObject& object = parent.AddChild(std::move(name));
    if (auto* existing = RectTransform::Of(object)) return *existing;
    return object.AddComponent<RectTransform>();
}

}  // namespace engine::ui
