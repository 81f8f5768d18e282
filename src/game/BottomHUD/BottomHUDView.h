#pragma once

// The menu's tab bar and its buttons.

#include "engine/di/Injection.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "game/BottomHUD/BottomHudEvents.h"

#include <boost/describe/class.hpp>

#include <optional>
#include <string>
#include <vector>

namespace engine {
class GameObject;
namespace ui {
class Button;
}
}  // namespace engine

namespace core {
class IAnalyticsEventsSender;
class IPopupService;
}  // namespace core

namespace game {

class BottomHUDView;

/// One tab of the bar: its key, the area that opens it, and its two looks. What opening shows is
/// the subclass's: each tab shows one popup and hides it again when another tab opens.
class BottomHUDButton : public engine::Component, public engine::Injectable<BottomHUDButton> {
public:
    void Construct(core::IPopupService& popups) { _popupService = &popups; }

    HudKey Key = HudKey::Home;

    virtual void OpenPopup(const std::optional<std::string>& metadata) = 0;
    virtual void ClosePopup() = 0;
    virtual bool IsButtonAvailable() const { return true; }
    virtual void SetUnlockedState();
    virtual void SetLockedState() {}

    void Initialize(BottomHUDView& bar);
    void Open(const std::optional<std::string>& metadata);
    void Close();

protected:
    core::IPopupService* PopupService() const { return _popupService; }

private:
    void ShowLook(bool open);

    core::IPopupService* _popupService = nullptr;
    engine::Handle<engine::ui::Button> _buttonOpen;
    engine::Handle<engine::GameObject> _ClickedContainer;
    engine::Handle<engine::GameObject> _UnclickedContainer;
    BottomHUDView* _bottomHUDView = nullptr;

    BOOST_DESCRIBE_CLASS(BottomHUDButton, (), (Key), (),
                         (_buttonOpen, _ClickedContainer, _UnclickedContainer))
};

class HomeBottomHUDButton final : public BottomHUDButton {
public:
    void OpenPopup(const std::optional<std::string>& metadata) override;
    void ClosePopup() override;
    BOOST_DESCRIBE_CLASS(HomeBottomHUDButton, (BottomHUDButton), (), (), ())
};

class ShopBottomHUDButton final : public BottomHUDButton {
public:
    void OpenPopup(const std::optional<std::string>& metadata) override;
    void ClosePopup() override;
    BOOST_DESCRIBE_CLASS(ShopBottomHUDButton, (BottomHUDButton), (), (), ())
};

class UpgradesBottomHUDButton final : public BottomHUDButton {
public:
    void OpenPopup(const std::optional<std::string>& metadata) override;
    void ClosePopup() override;
    BOOST_DESCRIBE_CLASS(UpgradesBottomHUDButton, (BottomHUDButton), (), (), ())
};

/// The menu's tab bar: exactly one tab open at a time (none until someone asks). Opening a tab
/// hides the old tab's popup, announces the new key, then shows the new popup.
class BottomHUDView final : public engine::Component, public engine::Injectable<BottomHUDView> {
public:
    void Construct(IBottomHudEvents& events) { _bottomHudEvents = &events; }

    void OpenHudButtonClicked(const BottomHudData& data);
    void ToggleHudButtonClicked(HudKey clickedKey) { OpenHudButtonClicked({clickedKey, std::nullopt}); }
    /// The open tab, or null.
    BottomHUDButton* ActiveButton() const { return _activeButton.Get(); }

protected:
    void Awake() override;

private:
    std::vector<engine::Handle<BottomHUDButton>> _buttons;
    IBottomHudEvents* _bottomHudEvents = nullptr;
    engine::Handle<BottomHUDButton> _activeButton;

    BOOST_DESCRIBE_CLASS(BottomHUDView, (), (), (), (_buttons))
};

/// Back to Home; hidden while Home is open.
class BackButtonView final : public engine::Component, public engine::Injectable<BackButtonView> {
public:
    void Construct(IBottomHudEvents& events, core::IAnalyticsEventsSender& analytics);

protected:
    void Awake() override;

private:
    engine::Handle<engine::ui::Button> _button;
    engine::Handle<engine::GameObject> _container;
    IBottomHudEvents* _bottomHudEvents = nullptr;
    core::IAnalyticsEventsSender* _analyticsEventsSender = nullptr;

    BOOST_DESCRIBE_CLASS(BackButtonView, (), (), (), (_button, _container))
};

/// Opens the first tab of a menu: Home after the start, Upgrades after a run.
class MainMenuController final : public engine::Component, public engine::Injectable<MainMenuController> {
public:
    void Construct(IBottomHudEvents& events) { _bottomHudEvents = &events; }

protected:
    void Start() override;

private:
    IBottomHudEvents* _bottomHudEvents = nullptr;

    BOOST_DESCRIBE_CLASS(MainMenuController, (), (), (), ())
};

/// A shortcut to the shop tab, saying which currency the player came for.
class ShopOpenHUDButton final : public engine::Component, public engine::Injectable<ShopOpenHUDButton> {
public:
    void Construct(IBottomHudEvents& events) { _bottomHudEvents = &events; }

protected:
    void Awake() override;

private:
    engine::Handle<engine::ui::Button> _button;
    IBottomHudEvents* _bottomHudEvents = nullptr;
    std::string _currencyMetadata = "Coins";

    BOOST_DESCRIBE_CLASS(ShopOpenHUDButton, (), (), (), (_button, _currencyMetadata))
};

}  // namespace game
