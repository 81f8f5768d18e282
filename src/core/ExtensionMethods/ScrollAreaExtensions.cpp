/*
 * Adapts the engine's scroll view and rectangles to the generic scrolling helpers, which do the
 * position arithmetic on the adapters. ScrollTo hands its helper a callback that performs the
 * move, and EnableScrollTracking asks DisplayedTarget for a result on each scroll change and
 * publishes the matching rectangle. Adapters hold plain references and are built afresh for each
 * use; callbacks that run later hold handles and look the objects up again.
 */
#include "core/ExtensionMethods/ScrollAreaExtensions.h"

#include "engine/rx/Subject.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"

namespace core::ScrollAreaExtensions {
namespace {

// The engine's scroll view as the generic helpers see it.
struct EngineView {
    engine::ui::ScrollView& view;

    engine::ui::RectTransform* Content() const { return view.content.Get(); }
    const engine::ui::RectTransform* Viewport() const {
        // A view with no viewport of its own is measured by its owner's rectangle.
        if (auto* viewport = view.viewport.Get()) return viewport;
        return engine::ui::RectTransform::Of(view.Owner());
    }
    void ForceLayout() {
        if (auto* content = Content()) engine::ui::ForceLayout(*content);
    }
    float ContentHeight() const { return Content() ? Content()->Size().y : 0.0f; }
    float ViewportHeight() const { return Viewport() ? Viewport()->Size().y : 0.0f; }
    float VerticalNormalizedPosition() const { return view.VerticalNormalizedPosition(); }
    void SetVerticalNormalizedPosition(float position) { view.SetVerticalNormalizedPosition(position); }
};

struct EngineTarget {
    const engine::ui::RectTransform& rect;

    float Height() const { return rect.Size().y; }
    float LocalY() const { return rect.Transform().LocalPosition().y; }
    float PivotY() const { return rect.pivot.y; }
};

}  // namespace

std::optional<engine::Tween> ScrollTo(engine::ui::ScrollView& view, engine::ui::RectTransform& target,
                                      float duration, float alignmentFactor, float pivotFactor) {
    EngineView adapted{view};
    engine::Handle<engine::ui::ScrollView> scroll = &view;
    return ScrollTo(adapted, EngineTarget{target}, duration, alignmentFactor, pivotFactor,
                    [&view, scroll](float from, float to, float seconds) -> engine::Tween {
                        auto* tweens = view.World().System<engine::Tweens>();
                        // Without a tween system the view jumps straight to the end position and
                        // the returned tween is empty.
                        if (!tweens) {
                            view.SetVerticalNormalizedPosition(to);
                            return {};
                        }
                        // The setter runs on later frames, when the view may be gone, so it goes
                        // through the handle rather than the reference.
                        auto move = engine::Tween::FromTo<float>(from, to, seconds, [scroll](float position) {
                            if (auto* live = scroll.Get()) live->SetVerticalNormalizedPosition(position);
                        });
                        move.SetEase(engine::Ease::InOutQuad).SetTarget(view.Owner());
                        return tweens->Play(view.Lifetime(), std::move(move));
                    });
}

bool IsTopPastViewport(const engine::ui::ScrollView& view, const engine::ui::RectTransform& rect) {
    return IsTopPastViewport(EngineView{const_cast<engine::ui::ScrollView&>(view)}, EngineTarget{rect});
}

void EnableScrollTracking(engine::ui::ScrollView& view,
                          const std::vector<engine::ui::RectTransform*>& trackingTargets,
                          engine::Subject<engine::ui::RectTransform*>& onTargetDisplayed,
                          engine::Lifetime& owner) {
    // An owner that is no longer alive gets no subscription.
    if (!owner.Alive()) return;
    std::vector<engine::Handle<engine::ui::RectTransform>> targets(trackingTargets.begin(),
                                                                   trackingTargets.end());
    engine::Handle<engine::ui::ScrollView> scroll = &view;
    // The subject is captured by reference, so it must outlive this subscription, which the owner
    // holds.
    owner.Add(view.OnValueChanged().Subscribe([scroll, targets, &onTargetDisplayed](glm::vec2) {
        auto* live = scroll.Get();
        if (!live) return;
        // Both lists are filled in step, so one index names the same target in each even after
        // destroyed targets are skipped.
        std::vector<EngineTarget> present;
        std::vector<engine::ui::RectTransform*> rects;
        for (const auto& target : targets)
            if (auto* rect = target.Get()) {
                present.push_back(EngineTarget{*rect});
                rects.push_back(rect);
            }
        // Addresses are taken only once the list is complete, because growing it could move its
        // elements.
        std::vector<const EngineTarget*> pointers;
        for (const auto& target : present) pointers.push_back(&target);
        const EngineTarget* displayed = DisplayedTarget(EngineView{*live}, pointers);
        if (!displayed) return;
        // The pointer's offset in the list is its index: if the first of three targets is gone and
        // the third is displayed, the offset is 1 and rects[1] is that third target.
        onTargetDisplayed.Publish(rects[static_cast<std::size_t>(displayed - present.data())]);
    }));
}

}  // namespace core::ScrollAreaExtensions
