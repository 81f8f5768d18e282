#pragma once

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

/// One tab of a `SimpleTabView`: the button shown while it is not selected (`_inactiveTab`, whose
/// click asks for it), the one shown while it is (`_activeTab`), and a badge.
class SimpleTabButtonView final : public engine::Component {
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

private:
    std::string _id;
    engine::Handle<engine::ui::Button> _inactiveTab;
    engine::Handle<engine::ui::Button> _activeTab;
    engine::Handle<engine::GameObject> _notificationContainer;
    engine::ui::Event<> _unset;

    BOOST_DESCRIBE_CLASS(SimpleTabButtonView, (), (), (),
                         (_id, _inactiveTab, _activeTab, _notificationContainer))
};

/// A row of tabs keyed by string. A click publishes the tab's id (`OnActiveTab` when it asks for
/// the tab, `OnInactiveTab` when the tab was already selected); the bar changes its look only when
/// its owner answers with `SetActiveTab`.
class SimpleTabView final : public engine::Component {
public:
    engine::Subject<std::string> OnActiveTab;
    engine::Subject<std::string> OnInactiveTab;

    void SetActiveTab(const std::string& id);
    void SetNotification(const std::string& id, bool visible);
    void HideTab(const std::string& fundId);
    const std::vector<engine::Handle<SimpleTabButtonView>>& Buttons() const { return _tabButtonViews; }

protected:
    void Awake() override;

private:
    std::vector<engine::Handle<SimpleTabButtonView>> _tabButtonViews;

    BOOST_DESCRIBE_CLASS(SimpleTabView, (), (), (), (_tabButtonViews))
};

}  // namespace game
