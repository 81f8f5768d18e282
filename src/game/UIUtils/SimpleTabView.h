#pragma once

// A row of tab buttons that shows one page at a time.

#include "engine/rx/Subject.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/ui/Event.h"

#include <boost/describe/class.hpp>

#include <string>
#include <vector>

namespace engine {
class GameObject;
namespace ui {
class Button;
}
}  // namespace engine

namespace game {

/// One tab of a tab bar: its id, a badge, and two buttons, one shown while the tab is not selected
/// (its click asks for the tab) and one shown while it is. The kinds of tab differ only in what
/// their data calls the two buttons.
class TabButtonView : public engine::Component {
public:
    const std::string& GetId() const { return _id; }
    /// Shows the selected look when `id` is this tab's, the unselected one otherwise.
    void Activate(const std::string& id);
    void Hide();
    void SetNotification(bool visible);
    /// The click that asks for this tab, and the click on it while it is selected. An empty event
    /// stands in for a button the scene did not set.
    engine::ui::Event<>& GetOnActiveButtonClick();
    engine::ui::Event<>& GetOnInactiveButtonClick();

protected:
    /// The button that asks for the tab, shown while another one is selected.
    virtual engine::ui::Button* SelectButton() const = 0;
    /// The button of the selected tab.
    virtual engine::ui::Button* SelectedButton() const = 0;

private:
    std::string _id;
    engine::Handle<engine::GameObject> _notificationContainer;
    engine::ui::Event<> _unset;

    BOOST_DESCRIBE_CLASS(TabButtonView, (), (), (), (_id, _notificationContainer))
};

/// A tab of a `SimpleTabView`: `_inactiveTab` shows while it is not selected, `_activeTab` while
/// it is.
class SimpleTabButtonView final : public TabButtonView {
protected:
    engine::ui::Button* SelectButton() const override { return _inactiveTab.Get(); }
    engine::ui::Button* SelectedButton() const override { return _activeTab.Get(); }

private:
    engine::Handle<engine::ui::Button> _inactiveTab;
    engine::Handle<engine::ui::Button> _activeTab;

    BOOST_DESCRIBE_CLASS(SimpleTabButtonView, (TabButtonView), (), (), (_inactiveTab, _activeTab))
};

/// A row of tabs keyed by string. A click publishes the tab's id (`OnActiveTab` when it asks for
/// the tab, `OnInactiveTab` when the tab was already selected); the bar changes its look only when
/// its owner answers with `SetActiveTab`. Any kind of tab can sit in it.
class SimpleTabView : public engine::Component {
public:
    engine::Subject<std::string> OnActiveTab;
    engine::Subject<std::string> OnInactiveTab;

    void SetActiveTab(const std::string& id);
    void SetNotification(const std::string& id, bool visible);
    void HideTab(const std::string& fundId);
    const std::vector<engine::Handle<TabButtonView>>& Buttons() const { return _tabButtonViews; }

protected:
    void Awake() override;

private:
    std::vector<engine::Handle<TabButtonView>> _tabButtonViews;

    BOOST_DESCRIBE_CLASS(SimpleTabView, (), (), (), (_tabButtonViews))
};

}  // namespace game
