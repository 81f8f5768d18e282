/*
 * Shows the next stage number on the Home tab and starts a run when Play is clicked. Show
 * refreshes the label and subscribes the button; Play then resets the run currency, hides the
 * popups and publishes a request to load the game scene, in that order.
 */
#include "game/MainMenu/MainMenuPopupView.h"

#include "core/Formatting/NumberFormat.h"
#include "core/Localization/QuenbryLocalization.h"
#include "core/PlayerWallet/CurrencyType.h"
#include "core/PlayerWallet/IPlayerWalletService.h"
#include "core/Popups/IPopupService.h"
#include "engine/assets/Registry.h"
#include "engine/di/Container.h"
#include "engine/ui/Controls.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/LoadingScreen/LoadingScreenEvents.h"
#include "game/ProgressionSystem/IProgressionService.h"

#include <string>

RAILHEAD_COMPONENT(game::MainMenuPopupView);

namespace game {

void MainMenuPopupView::Construct(ILoadingScreenEvents& loading, core::IPopupService& popups,
                                  IProgressionRepository& progression, core::IPlayerWalletService& wallet) {
    _loading = &loading;
    _popups = &popups;
    _progression = &progression;
    _wallet = &wallet;
}

void MainMenuPopupView::Show() {
    Popup::Show();
    if (auto* button = _playButton.Get()) Lifetime().Add(button->OnClick().Subscribe([this] { Play(); }));
    // With the fallback text, a completed index of 3 reads "Stage 5": one up for the next level,
    // one more for counting from 1.
    if (auto* text = _levelText.Get(); text && _progression)
        text->text = core::Format(core::QuenbryLocalization::GetOr("GENERIC_STAGE", "Stage {0}"),
                                  _progression->GetMaxLevelIndexCompleted() + 2);
}

void MainMenuPopupView::Play() {
    // All services are checked before any is used, so a missing one leaves wallet and popups
    // untouched.
    if (!_wallet || !_popups || !_loading) return;
    // Hiding destroys this view: what the load needs is taken first.
    auto* loading = _loading;
    _wallet->ResetCurrency(core::CurrencyName(core::CurrencyType::Stones));
    _popups->HideAll();
    loading->OnShowScreenAndLoad().Publish(LoadSceneParameters{std::nullopt, "Game", PlayLoadSeconds, false});
}

}  // namespace game
