#pragma once

#include <algorithm>
#include <concepts>
#include <functional>
#include <optional>
#include <type_traits>
#include <utility>
#include <vector>

/// Vertical scroll views: scrolling to a child, and telling which child the player has scrolled
/// to. A scroll view has a viewport, a content rectangle taller than it, and a vertical normalized
/// position from 0 (bottom) to 1 (top).
namespace core::ScrollAreaExtensions {

/// What these helpers need of a scroll view.
template <typename View>
concept VerticalScrollView = requires(View& view, const View& read, float position) {
    view.ForceLayout();  // brings sizes and positions up to date now
    { read.ContentHeight() } -> std::convertible_to<float>;
    { read.ViewportHeight() } -> std::convertible_to<float>;
    { read.VerticalNormalizedPosition() } -> std::convertible_to<float>;
    view.SetVerticalNormalizedPosition(position);
};

/// What they need of a child rectangle inside the content.
template <typename Rect>
concept ScrollTarget = requires(const Rect& rect) {
    { rect.Height() } -> std::convertible_to<float>;
    { rect.LocalY() } -> std::convertible_to<float>;  // vertical position inside the content
    { rect.PivotY() } -> std::convertible_to<float>;  // 0 bottom to 1 top
};

/// The normalized position that puts a target of height `targetHeight` at local position
/// `targetY` (pivot `targetPivot`) where `alignmentFactor` of the viewport and `pivotFactor` of the
/// target meet: alignment 0 and pivot 1 put the target's top edge at the viewport's top.
inline float PositionFor(float contentHeight, float viewportHeight, float targetHeight, float targetY,
                         float targetPivot, float alignmentFactor, float pivotFactor) {
    float position =
        1 - (viewportHeight * alignmentFactor + targetY + targetHeight * (pivotFactor - targetPivot)) /
                (viewportHeight - contentHeight);
    return std::clamp(position, 0.0f, 1.0f);
}

/// Whether a rectangle at local position `targetY` has its top at or past the viewport's top, up to
/// 0.01 of the scroll range short of it.
inline bool IsTopPastViewport(double contentHeight, double viewportHeight, double targetY, double position) {
    double reached = std::clamp(1 - targetY / (viewportHeight - contentHeight), 0.0, 1.0);
    return reached + 0.01 >= position;
}

template <VerticalScrollView View, ScrollTarget Rect>
bool IsTopPastViewport(const View& view, const Rect& rect) {
    return IsTopPastViewport(view.ContentHeight(), view.ViewportHeight(), rect.LocalY(),
                             view.VerticalNormalizedPosition());
}

/// Scrolls so that `target` sits as `PositionFor` says. With no `duration` the view moves at once
/// and nothing is returned; otherwise `animate(from, to, duration)` starts the move (in-out
/// quadratic easing) and its running animation is returned for the caller to own and stop.
template <VerticalScrollView View, ScrollTarget Rect, typename Animate>
auto ScrollTo(View& view, const Rect& target, float duration, float alignmentFactor, float pivotFactor,
              Animate&& animate) -> std::optional<std::invoke_result_t<Animate&, float, float, float>> {
    view.ForceLayout();
    float position = PositionFor(view.ContentHeight(), view.ViewportHeight(), target.Height(),
                                 target.LocalY(), target.PivotY(), alignmentFactor, pivotFactor);
    if (!(duration > 0)) {
        view.SetVerticalNormalizedPosition(position);
        return std::nullopt;
    }
    return std::invoke(animate, view.VerticalNormalizedPosition(), position, duration);
}

/// In-out quadratic easing of a fraction 0..1 of a move.
inline float EaseInOutQuad(float t) { return t < 0.5f ? 2 * t * t : 1 - (-2 * t + 2) * (-2 * t + 2) / 2; }

/// Of the targets whose top is past the viewport's, the lowest; the first target when none is (or
/// none when the list is empty). List order breaks ties.
template <VerticalScrollView View, ScrollTarget Rect>
const Rect* DisplayedTarget(const View& view, const std::vector<const Rect*>& targets) {
    if (targets.empty()) return nullptr;
    const Rect* candidate = targets.front();
    for (const Rect* target : targets)
        if (IsTopPastViewport(view, *target) && target->LocalY() < candidate->LocalY()) candidate = target;
    return candidate;
}

/// On every change of the scroll position (through `subscribe(listener)`, the view's value-changed
/// event, which keeps the listener as long as the view lives), publishes the displayed target
/// (`DisplayedTarget`) to `onTargetDisplayed`: a function, or a subject with `OnNext`. It publishes
/// even when the target did not change; with no targets it does nothing.
template <VerticalScrollView View, ScrollTarget Rect, typename Subscribe, typename Publish>
void EnableScrollTracking(View& view, std::vector<const Rect*> trackingTargets, Publish& onTargetDisplayed,
                          Subscribe&& subscribe) {
    std::invoke(subscribe, [&view, targets = std::move(trackingTargets), &onTargetDisplayed](auto&&...) {
        const Rect* displayed = DisplayedTarget(view, targets);
        if (!displayed) return;
        if constexpr (requires { onTargetDisplayed.OnNext(*displayed); })
            onTargetDisplayed.OnNext(*displayed);
        else
            std::invoke(onTargetDisplayed, *displayed);
    });
}

}  // namespace core::ScrollAreaExtensions

// The same helpers over the engine's scroll view, whose content's top edge is its pivot (pivot y 1)
// and whose targets are the content's children.
namespace engine {
class Lifetime;
class Tween;
template <typename T>
class Subject;
namespace ui {
class RectTransform;
class ScrollView;
}  // namespace ui
}  // namespace engine

namespace core::ScrollAreaExtensions {

/// Scrolls `view` to `target` as the generic `ScrollTo` says. With a duration the move is a tween
/// owned by the view (it ends with it); the caller keeps it to stop it before starting another.
std::optional<engine::Tween> ScrollTo(engine::ui::ScrollView& view, engine::ui::RectTransform& target,
                                      float duration, float alignmentFactor, float pivotFactor);
bool IsTopPastViewport(const engine::ui::ScrollView& view, const engine::ui::RectTransform& rect);
/// Publishes on `onTargetDisplayed`, at every move of the view, the section the player has
/// scrolled to. It listens until `owner` ends (the owner of the subject) or the view goes;
/// sections that went meanwhile are passed over.
void EnableScrollTracking(engine::ui::ScrollView& view,
                          const std::vector<engine::ui::RectTransform*>& trackingTargets,
                          engine::Subject<engine::ui::RectTransform*>& onTargetDisplayed,
                          engine::Lifetime& owner);

}  // namespace core::ScrollAreaExtensions
