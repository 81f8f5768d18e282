/*
 * Keeps the menu's tab bar in step with clicks and with requests from elsewhere. A tab's own click
 * calls the bar directly, while the back button, the menu start and the shop shortcut publish on
 * ForceKey; both paths end in OpenHudButtonClicked. The bar then publishes OnKeyOpened, which the
 * back button follows to show or hide its container. A ForceKey request reaches the bar only once
 * its Awake has subscribed.
 */
#include "game/BottomHUD/BottomHUDView.h"

#include "core/Analytics/IAnalyticsEventsSender.h"
#include "core/Popups/IPopupService.h"
#include "core/SceneManagement/GameSceneHelper.h"
#include "engine/assets/Registry.h"
#include "engine/di/Container.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Controls.h"

RAILHEAD_COMPONENT(game::HomeBottomHUDButton);
RAILHEAD_COMPONENT(game::ShopBottomHUDButton);
RAILHEAD_COMPONENT(game::UpgradesBottomHUDButton);
RAILHEAD_COMPONENT(game::BottomHUDView);
RAILHEAD_COMPONENT(game::BackButtonView);
RAILHEAD_COMPONENT(game::MainMenuController);
RAILHEAD_COMPONENT(game::ShopOpenHUDButton);

namespace game {
namespace {

void SetActive(const engine::Handle<engine::GameObject>& object, bool active) {
    if (auto* target = object.Get()) target->SetActive(active);
}

}  // namespace

// Stores the bar before choosing a state, since the click handler needs it. Availability is read
// once, here. Call it once per button: each unlocked pass adds another click subscription.
void BottomHUDButton::Initialize(BottomHUDView& bar) {
    _bottomHUDView = &bar;
    if (IsButtonAvailable())
        SetUnlockedState();
    else
        SetLockedState();
}

void BottomHUDButton::SetUnlockedState() {
    auto* button = _buttonOpen.Get();
    if (!button) return;
    Lifetime().Add(button->OnClick().Subscribe([this] {
        // Exists is asked as well as the null test because the raw pointer does not become null
        // when the bar is destroyed.
        if (_bottomHUDView && engine::Exists(_bottomHUDView))
            _bottomHUDView->OpenHudButtonClicked({Key, std::nullopt});
    }));
}

void BottomHUDButton::ShowLook(bool open) {
    SetActive(_ClickedContainer, open);
    SetActive(_UnclickedContainer, !open);
}

void BottomHUDButton::Open(const std::optional<std::string>& metadata) {
    ShowLook(true);
    OpenPopup(metadata);
}

void BottomHUDButton::Close() {
    ShowLook(false);
    ClosePopup();
}

void HomeBottomHUDButton::OpenPopup(const std::optional<std::string>&) {
    PopupService()->Show(core::PopupName::MainMenu);
}
void HomeBottomHUDButton::ClosePopup() { PopupService()->Hide(core::PopupName::MainMenu); }
// The metadata is not handed to the popup; it travels in the OnKeyOpened event that the bar
// publishes just before this call.
void ShopBottomHUDButton::OpenPopup(const std::optional<std::string>&) {
    PopupService()->Show(core::PopupName::Shop);
}
void ShopBottomHUDButton::ClosePopup() { PopupService()->Hide(core::PopupName::Shop); }
void UpgradesBottomHUDButton::OpenPopup(const std::optional<std::string>&) {
    PopupService()->Show(core::PopupName::PermanentUpgrades);
}
void UpgradesBottomHUDButton::ClosePopup() { PopupService()->Hide(core::PopupName::PermanentUpgrades); }

void BottomHUDView::Awake() {
    for (auto& handle : _buttons)
        if (auto* button = handle.Get()) button->Initialize(*this);
    if (_bottomHudEvents)
        _bottomHudEvents->ForceKey().Subscribe(
            Lifetime(), [this](const BottomHudData& data) { OpenHudButtonClicked(data); });
}

// With Home open, a request for Home returns at once, even if its metadata differs. A request for
// Shop closes Home, finds the first button keyed Shop, announces it and opens it. If no button has
// the key, the old tab is closed all the same, nothing is announced and no tab is active.
void BottomHUDView::OpenHudButtonClicked(const BottomHudData& data) {
    auto* open = _activeButton.Get();
    if (open && open->Key == data.ButtonKey) return;
    if (open) open->Close();
    _activeButton = {};
    for (auto& handle : _buttons) {
        auto* button = handle.Get();
        if (button && button->Key == data.ButtonKey) {
            _activeButton = handle;
            break;
        }
    }
    auto* next = _activeButton.Get();
    if (!next) return;
    if (_bottomHudEvents) _bottomHudEvents->OnKeyOpened().Publish({next->Key, data.Metadata});
    // The handle is read again because a subscriber to OnKeyOpened may have destroyed the button
    // or changed the active tab.
    if (auto* still = _activeButton.Get()) still->Open(data.Metadata);
}

void BackButtonView::Construct(IBottomHudEvents& events, core::IAnalyticsEventsSender& analytics) {
    _bottomHudEvents = &events;
    _analyticsEventsSender = &analytics;
}

void BackButtonView::Awake() {
    if (!_bottomHudEvents) return;
    if (auto* button = _button.Get())
        Lifetime().Add(button->OnClick().Subscribe([this] {
            _bottomHudEvents->ForceKey().Publish({HudKey::Home, std::nullopt});
            if (_analyticsEventsSender) _analyticsEventsSender->RecordEvent("exit_button_tap");
        }));
    _bottomHudEvents->OnKeyOpened().Subscribe(Lifetime(), [this](const BottomHudData& data) {
        SetActive(_container, data.ButtonKey != HudKey::Home);
    });
}

// Only "Entry" and "Game" lead to a request; with no previous scene, or another one, the bar stays
// as it is.
void MainMenuController::Start() {
    if (!_bottomHudEvents) return;
    const auto& previous = core::GameSceneHelper::PreviousSceneName();
    if (!previous) return;
    if (*previous == "Entry")
        _bottomHudEvents->ForceKey().Publish({HudKey::Home, std::nullopt});
    else if (*previous == "Game")
        _bottomHudEvents->ForceKey().Publish({HudKey::Upgrades, std::nullopt});
}

void ShopOpenHUDButton::Awake() {
    if (!_bottomHudEvents) return;
    if (auto* button = _button.Get())
        Lifetime().Add(button->OnClick().Subscribe([this] {
            _bottomHudEvents->ForceKey().Publish({HudKey::Shop, _currencyMetadata});
        }));
}

}  // namespace game
