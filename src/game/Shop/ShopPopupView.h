#pragma once

// The shop screen: sections with tabs tied to the scroll area.

#include "core/Popups/Popup.h"
#include "engine/base/Lifetime.h"
#include "engine/rx/Subject.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/tween/Tween.h"
#include "game/UIUtils/SimpleTabView.h"

#include <boost/describe/class.hpp>

#include <string>
#include <vector>

namespace engine {
class GameObject;
namespace ui {
class Button;
class RectTransform;
class ScrollView;
}  // namespace ui
}  // namespace engine

namespace game {

/// The shop's scroll area cut into named sections. It tells which section the player has scrolled
/// to (the lowest whose top has passed the top of the view), and scrolls to a section on request.
/// Sections register themselves when they start; two sections may share an id.
class ScrollTabAdapter final : public engine::Component {
public:
    static constexpr float ScrollSeconds = 0.25f;

    /// A section object registered twice is warned about and kept once.
    void RegisterScrollTarget(const std::string& id, engine::ui::RectTransform& target);
    /// Scrolls so that the first section registered under `id` meets the top of the view; a scroll
    /// under way stops where it is first. An id no section carries is a warning and moves nothing.
    void ScrollTo(const std::string& id);
    bool IsScrolling() const { return _scrollTween.IsActive(); }

    engine::Observable<std::string> OnTabSectionDisplayed() const {
        return _onTabSectionDisplayed.AsObservable();
    }
    engine::Observable<engine::ui::RectTransform*> OnTargetDisplayed() const {
        return _onTargetDisplayed.AsObservable();
    }

protected:
    void Start() override;
    void OnDestroy() override { _scrollTween.Kill(); }

private:
    void PublishDisplayed();

    engine::Handle<engine::ui::ScrollView> _scrollRect;  // none: the scroll view on this object
    struct Section {
        engine::Handle<engine::ui::RectTransform> target;
        std::string id;
    };
    std::vector<Section> _sections;  // in registration order
    engine::Subject<engine::ui::RectTransform*> _onTargetDisplayed;
    engine::Subject<std::string> _onTabSectionDisplayed;
    engine::Tween _scrollTween;

    BOOST_DESCRIBE_CLASS(ScrollTabAdapter, (), (), (), (_scrollRect))
};

/// One section of the shop: registers itself with the scroll area above it under `_id`.
class ShopScrollerRegisterView final : public engine::Component {
protected:
    void Start() override;

private:
    std::string _id;

    BOOST_DESCRIBE_CLASS(ShopScrollerRegisterView, (), (), (), (_id))
};

/// One section tab: `_activeButton` is the look that selects the tab and shows while another tab
/// is selected, `_inactiveButton` the look of the selected tab.
class ShopTabButtonView final : public TabButtonView {
protected:
    engine::ui::Button* SelectButton() const override { return _activeButton.Get(); }
    engine::ui::Button* SelectedButton() const override { return _inactiveButton.Get(); }

private:
    engine::Handle<engine::ui::Button> _activeButton;
    engine::Handle<engine::ui::Button> _inactiveButton;

    BOOST_DESCRIBE_CLASS(ShopTabButtonView, (TabButtonView), (), (), (_activeButton, _inactiveButton))
};

/// The row of section tabs: the plain tab bar over the shop's tabs.
class ShopTabView final : public SimpleTabView {
    BOOST_DESCRIBE_CLASS(ShopTabView, (SimpleTabView), (), (), ())
};

/// The Shop tab of the menu. It ties its section tabs to its scroll area: a tapped tab scrolls to
/// its section and is selected at once, and scrolling by hand selects the tab of the section in
/// view. It opens on the first tab.
class ShopPopupView final : public core::Popup {
public:
    core::PopupName GetPopupName() const override { return core::PopupName::Shop; }

protected:
    void Start() override;

private:
    engine::Handle<ShopTabView> _tabs;
    engine::Handle<ScrollTabAdapter> _scrollArea;
    std::string _firstTab;

    BOOST_DESCRIBE_CLASS(ShopPopupView, (core::Popup), (), (), (_tabs, _scrollArea, _firstTab))
};

}  // namespace game
