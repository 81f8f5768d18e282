/*
 * Links the shop's section tabs with its scroll area in both directions. Sections register with
 * the ScrollTabAdapter above them; when the scroll view moves, the adapter finds the section on
 * display and publishes its id, and ShopPopupView selects the tab of that id. The other way round,
 * a tapped tab is selected and the adapter scrolls to its section with a tween. Both directions
 * pass the same string, so a section and its tab must carry the same id.
 */
#include "game/Shop/ShopPopupView.h"

#include "core/ExtensionMethods/ScrollAreaExtensions.h"
#include "engine/assets/Registry.h"
#include "engine/base/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>

RAILHEAD_COMPONENT(game::ScrollTabAdapter);
RAILHEAD_COMPONENT(game::ShopScrollerRegisterView);
RAILHEAD_COMPONENT(game::ShopTabButtonView);
RAILHEAD_COMPONENT(game::ShopTabView);
RAILHEAD_COMPONENT(game::ShopPopupView);

namespace game {
namespace {

using engine::ui::RectTransform;
using engine::ui::ScrollView;

/// The scroll view as the scrolling helpers see it: heights in the content's units.
struct ScrollArea {
    ScrollView& view;

    // A view without a viewport is measured by its own object's rect. That can be null too, so
    // callers check the result.
    RectTransform* Viewport() const {
        return view.viewport ? view.viewport.Get() : RectTransform::Of(view.Owner());
    }
    void ForceLayout() {
        if (auto* viewport = Viewport()) engine::ui::ForceLayout(*viewport);
    }
    float ContentHeight() const { return view.content ? view.content->Size().y : 0.0f; }
    float ViewportHeight() const { return Viewport() ? Viewport()->Size().y : 0.0f; }
    float VerticalNormalizedPosition() const { return view.VerticalNormalizedPosition(); }
    void SetVerticalNormalizedPosition(float position) { view.SetVerticalNormalizedPosition(position); }
};

/// A section as the helpers see it: where its top edge sits below the content's top edge. The
/// top stands for the section whatever its pivot, since the tracking asks about tops.
struct SectionRect {
    RectTransform& rect;
    RectTransform& content;

    float Height() const { return rect.Size().y; }
    float PivotY() const { return 1.0f; }
    // The top edge goes through world space, so the section need not be a direct child of the
    // content. The y axis points up: a section starting 300 units below the content's top gives
    // -300.
    float LocalY() const {
        const glm::vec4 top = content.Transform().WorldToLocal() * rect.Transform().LocalToWorld() *
                              glm::vec4(0.0f, rect.LocalRect().max.y, 0.0f, 1.0f);
        return top.y - content.LocalRect().max.y;
    }
};

}  // namespace

void ScrollTabAdapter::RegisterScrollTarget(const std::string& id, RectTransform& target) {
    // The object decides what is a duplicate, not the id: a rect registered again under a new id
    // keeps its first one.
    const bool known = std::ranges::any_of(
        _sections, [&](const Section& section) { return section.target.Get() == &target; });
    if (known) {
        engine::log::Warning("Registering duplicate scroll target with id {}", id);
        return;
    }
    _sections.push_back({engine::Handle<RectTransform>(&target), id});
}

void ScrollTabAdapter::Start() {
    if (!_scrollRect) _scrollRect = Owner().GetComponent<ScrollView>();
    // One move fires both subjects: PublishDisplayed announces the rect, and this handler turns it
    // into the id the rect was registered under.
    _onTargetDisplayed.Subscribe(Lifetime(), [this](RectTransform* displayed) {
        for (const auto& section : _sections)
            if (section.target.Get() == displayed) return _onTabSectionDisplayed.Publish(section.id);
    });
    // The sections are read at every move, so those that register later are followed too.
    if (auto* view = _scrollRect.Get())
        Lifetime().Add(view->OnValueChanged().Subscribe([this](glm::vec2) { PublishDisplayed(); }));
}

// The last result is not remembered, so the same section is published again at each move and
// listeners must bear repeats. Sections whose object is gone are left out.
void ScrollTabAdapter::PublishDisplayed() {
    auto* view = _scrollRect.Get();
    if (!view || !view->content) return;
    std::vector<SectionRect> rects;
    for (const auto& section : _sections)
        if (auto* rect = section.target.Get()) rects.push_back({*rect, *view->content});
    // These pointers refer into `rects`, so they are taken only once it has stopped growing; a
    // later push_back could move its elements and leave them dangling.
    std::vector<const SectionRect*> targets;
    for (const auto& rect : rects) targets.push_back(&rect);
    const ScrollArea area{*view};
    if (const SectionRect* displayed = core::ScrollAreaExtensions::DisplayedTarget(area, targets))
        _onTargetDisplayed.Publish(&displayed->rect);
}

void ScrollTabAdapter::ScrollTo(const std::string& id) {
    // A section whose object is gone is passed over, so a living one with the same id can still be
    // found.
    auto found = std::ranges::find_if(
        _sections, [&](const Section& section) { return section.id == id && section.target; });
    auto* view = _scrollRect.Get();
    if (found == _sections.end()) {
        engine::log::Warning("No scroll target found with id {}", id);
        return;
    }
    if (!view || !view->content) return;
    _scrollTween.Kill();
    ScrollArea area{*view};
    const SectionRect target{*found->target, *view->content};
    auto* tweens = World().System<engine::Tweens>();
    // The callback uses `tweens` unchecked, so it relies on the helper not calling it for a
    // duration of 0, which is what is passed when the world has no tween system.
    auto running = core::ScrollAreaExtensions::ScrollTo(
        area, target, tweens ? ScrollSeconds : 0.0f, 0.0f, 1.0f, [&](float from, float to, float seconds) {
            // The tween keeps a handle and not the raw pointer, so a step that runs after the
            // scroll view is gone does nothing.
            engine::Handle<ScrollView> scroll(view);
            auto tween = engine::Tween::FromTo<float>(from, to, seconds, [scroll](float position) {
                if (auto* alive = scroll.Get()) alive->SetVerticalNormalizedPosition(position);
            });
            tween.SetEase(engine::Ease::InOutQuad);
            return tweens->Play(Lifetime(), std::move(tween));
        });
    if (running) _scrollTween = *running;
}

void ShopScrollerRegisterView::Start() {
    auto* rect = RectTransform::Of(Owner());
    // An object without a rect, or with no adapter above it, stays unregistered and logs nothing.
    if (!rect) return;
    if (auto* adapter = Owner().GetComponentInParent<ScrollTabAdapter>())
        adapter->RegisterScrollTarget(_id, *rect);
}

void ShopPopupView::Start() {
    auto* tabs = _tabs.Get();
    auto* scrollArea = _scrollArea.Get();
    if (!tabs || !scrollArea) return;
    // The first tab is set before the handlers below exist, so this opening selection cannot start
    // a scroll through them.
    tabs->SetActiveTab(_firstTab);
    tabs->OnActiveTab.Subscribe(Lifetime(), [this](const std::string& id) {
        if (auto* tabs = _tabs.Get()) tabs->SetActiveTab(id);
        if (auto* scrollArea = _scrollArea.Get()) scrollArea->ScrollTo(id);
    });
    // While a tapped tab scrolls into place the sections it passes do not take the selection.
    scrollArea->OnTabSectionDisplayed().Subscribe(Lifetime(), [this](const std::string& id) {
        auto* scrollArea = _scrollArea.Get();
        auto* tabs = _tabs.Get();
        if (scrollArea && tabs && !scrollArea->IsScrolling()) tabs->SetActiveTab(id);
    });
}

}  // namespace game
