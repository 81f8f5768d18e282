#pragma once

// The pause popup and the button that opens it.

#include "core/Popups/Popup.h"
#include "engine/base/Lifetime.h"
#include "engine/di/Injection.h"
#include "engine/scene/Object.h"

#include <boost/describe/class.hpp>

#include <memory>

namespace core {
class IPopupService;
}
namespace engine {
class GameObject;
namespace ui {
class Button;
}
}  // namespace engine

namespace game {

class IPauseService;
class IProgressionEvents;

/// The pause popup: it holds the game while it is open and offers to continue, to open the
/// settings, or to quit the run, which loses it once the player confirms.
class PausePopupView final : public core::Popup, public engine::Injectable<PausePopupView> {
public:
    void Construct(core::IPopupService& popups, IPauseService& pause, IProgressionEvents& events);

    core::PopupName GetPopupName() const override { return core::PopupName::Pause; }
    using core::Popup::Show;
    void Show() override;

    bool IsAskingToQuit() const;

private:
    void Continue();
    void OpenSettings();
    void AskToQuit();
    void CancelQuit();
    void ConfirmQuit();

    engine::Handle<engine::ui::Button> _continueButton;
    engine::Handle<engine::ui::Button> _settingsButton;
    engine::Handle<engine::ui::Button> _quitButton;
    engine::Handle<engine::ui::Button> _cancelQuitButton;
    engine::Handle<engine::ui::Button> _confirmQuitButton;
    engine::GameObject* _exitGameContainer = nullptr;

    core::IPopupService* _popups = nullptr;
    IPauseService* _pause = nullptr;
    IProgressionEvents* _events = nullptr;
    std::unique_ptr<engine::Lifetime> _quitChoice;  // the cancel and confirm buttons, while asked

    BOOST_DESCRIBE_CLASS(PausePopupView, (core::Popup), (), (),
                         (_continueButton, _settingsButton, _quitButton, _cancelQuitButton,
                          _confirmQuitButton, _exitGameContainer))
};

/// The game screen's pause button: a tap opens the pause popup.
class OpenPauseViewButton final : public engine::Component, public engine::Injectable<OpenPauseViewButton> {
public:
    void Construct(core::IPopupService& popups) { _popups = &popups; }

protected:
    void Awake() override;

private:
    engine::Handle<engine::ui::Button> _button;
    core::IPopupService* _popups = nullptr;

    BOOST_DESCRIBE_CLASS(OpenPauseViewButton, (), (), (), (_button))
};

}  // namespace game
