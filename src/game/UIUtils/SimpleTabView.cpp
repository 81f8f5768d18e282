/*
 * Carries button clicks up to the bar's two subjects and the owner's answers back down to the tabs
 * by id. Awake subscribes to both clicks of each tab it finds, and each other call walks the whole
 * list again. Handles that no longer resolve are skipped throughout.
 */
#include "game/UIUtils/SimpleTabView.h"

#include "engine/assets/Registry.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Controls.h"

RAILHEAD_COMPONENT(game::SimpleTabButtonView);
RAILHEAD_COMPONENT(game::SimpleTabView);

namespace game {

void TabButtonView::Activate(const std::string& id) {
    const bool selected = id == _id;
    // The two looks get opposite flags from the same comparison, so with both buttons set exactly
    // one is switched on.
    if (auto* button = SelectedButton()) button->Owner().SetActive(selected);
    if (auto* button = SelectButton()) button->Owner().SetActive(!selected);
}

void TabButtonView::Hide() { Owner().SetActive(false); }

void TabButtonView::SetNotification(bool visible) {
    if (auto* badge = _notificationContainer.Get()) badge->SetActive(visible);
}

engine::ui::Event<>& TabButtonView::GetOnActiveButtonClick() {
    // The click that activates a tab sits on the button shown while it is unselected, so the
    // getter's name and the button's look are opposites.
    auto* button = SelectButton();
    return button ? button->OnClick() : _unset;
}

engine::ui::Event<>& TabButtonView::GetOnInactiveButtonClick() {
    auto* button = SelectedButton();
    return button ? button->OnClick() : _unset;
}

void SimpleTabView::Awake() {
    for (const auto& handle : _tabButtonViews) {
        auto* button = handle.Get();
        if (!button) continue;
        // The id is copied into both handlers, so a click needs no lookup of the tab.
        const std::string id = button->GetId();
        Lifetime().Add(button->GetOnActiveButtonClick().Subscribe([this, id] { OnActiveTab.Publish(id); }));
        Lifetime().Add(
            button->GetOnInactiveButtonClick().Subscribe([this, id] { OnInactiveTab.Publish(id); }));
    }
}

// An id that no tab has leaves all of them unselected.
void SimpleTabView::SetActiveTab(const std::string& id) {
    for (const auto& handle : _tabButtonViews)
        if (auto* button = handle.Get()) button->Activate(id);
}

void SimpleTabView::SetNotification(const std::string& id, bool visible) {
    for (const auto& handle : _tabButtonViews)
        if (auto* button = handle.Get(); button && button->GetId() == id) button->SetNotification(visible);
}

void SimpleTabView::HideTab(const std::string& fundId) {
    for (const auto& handle : _tabButtonViews)
        if (auto* button = handle.Get(); button && button->GetId() == fundId) button->Hide();
}

}  // namespace game
