#include "game/Pause/PausePopupView.h"

#include "core/Popups/IPopupService.h"
#include "engine/assets/Registry.h"
#include "engine/di/Container.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Controls.h"
#include "game/Pause/IPauseService.h"
#include "game/ProgressionSystem/IProgressionEvents.h"

RAILHEAD_COMPONENT(game::PausePopupView);
RAILHEAD_COMPONENT(game::OpenPauseViewButton);

namespace game {

void PausePopupView::Construct(core::IPopupService& popups, IPauseService& pause,
                               IProgressionEvents& events) {
    _popups = &popups;
    _pause = &pause;
    _events = &events;
}

void PausePopupView::Show() {
    core::Popup::Show();
    auto wire = [this](engine::Handle<engine::ui::Button>& button, void (PausePopupView::*action)()) {
        if (auto* control = button.Get())
            Lifetime().Add(control->OnClick().Subscribe([this, action] { (this->*action)(); }));
    };
    wire(_continueButton, &PausePopupView::Continue);
    wire(_settingsButton, &PausePopupView::OpenSettings);
    wire(_quitButton, &PausePopupView::AskToQuit);
    if (_pause) _pause->PauseGame(true);
    // Hidden by someone else (the menu button of a result popup that came up over this one hides
    // every popup), the popup takes its pause with it: a scene change waits on game time, and a
    // pause left behind would hold it for ever.
    OnHide().Subscribe(Lifetime(), [this] {
        if (_pause && _pause->IsGamePaused()) _pause->PauseGame(false);
    });
    if (_exitGameContainer) _exitGameContainer->SetActive(false);
}

bool PausePopupView::IsAskingToQuit() const { return _exitGameContainer && _exitGameContainer->ActiveSelf(); }

void PausePopupView::Continue() {
    if (_pause) _pause->PauseGame(false);
    if (_popups) _popups->Hide(core::PopupName::Pause);
}

void PausePopupView::OpenSettings() {
    if (_popups) _popups->Show(core::PopupName::GameSettings);  // the game stays paused below it
}

void PausePopupView::AskToQuit() {
    if (_exitGameContainer) _exitGameContainer->SetActive(true);
    _quitChoice = std::make_unique<engine::Lifetime>();
    if (auto* cancel = _cancelQuitButton.Get())
        _quitChoice->Add(cancel->OnClick().Subscribe([this] { CancelQuit(); }));
    if (auto* confirm = _confirmQuitButton.Get())
        _quitChoice->Add(confirm->OnClick().Subscribe([this] { ConfirmQuit(); }));
}

void PausePopupView::CancelQuit() {
    if (_exitGameContainer) _exitGameContainer->SetActive(false);
    _quitChoice.reset();
}

void PausePopupView::ConfirmQuit() {
    // Hiding destroys this view; what it needs afterwards is held here first.
    auto* popups = _popups;
    auto* pause = _pause;
    if (_events) _events->Died().Publish();  // the run is lost
    if (pause) pause->PauseGame(false);      // so that the lose sequence's wait of game time runs
    if (popups) popups->Hide(core::PopupName::Pause);
}

void OpenPauseViewButton::Awake() {
    if (auto* button = _button.Get())
        Lifetime().Add(button->OnClick().Subscribe([this] {
            if (_popups) _popups->Show(core::PopupName::Pause);
        }));
}

}  // namespace game
