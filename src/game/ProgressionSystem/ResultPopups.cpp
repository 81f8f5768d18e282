/*
 * Works out what a run earned, shows it in the win or lose popup and pays it on the way back to
 * the menu. Bind must store the services first; Show then computes the result and connects the
 * buttons, whose handlers work on the amount Show left in `_coins`. The `_doubled` and `_paid`
 * flags keep the order: doubling counts only before the payout, and each happens at most once per
 * popup.
 */
#include "game/ProgressionSystem/ResultPopups.h"

#include "core/ExtensionMethods/Notation.h"
#include "core/Formatting/NumberFormat.h"
#include "core/Localization/QuenbryLocalization.h"
#include "core/PlayerWallet/IPlayerWalletService.h"
#include "core/Popups/IPopupService.h"
#include "engine/assets/Registry.h"
#include "engine/di/Container.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Text.h"
#include "game/Ads/RewardedAdButtonView.h"
#include "game/LoadingScreen/LoadingScreenEvents.h"
#include "game/MapGeneration/IMapGenerationService.h"
#include "game/ProgressionSystem/IProgressionService.h"
#include "game/ProgressionSystem/ProgressionCoinsCalculator.h"
#include "game/ProgressionSystem/ProgressionConfig.h"
#include "game/RailVehicles/IRailVehicleSpeedService.h"
#include "game/VisualEffects/PendingCurrencyGains.h"

#include <fmt/format.h>

#include <algorithm>

RAILHEAD_COMPONENT(game::WinPopup);
RAILHEAD_COMPONENT(game::LosePopup);

namespace game {

RunResult ComputeRunResult(const IProgressionService& progression, const IRailVehicleSpeedService& stage) {
    RunResult result;
    // The index must still be that of the run just played: once SetLevelCompleted has moved it on,
    // the number shown would be one too high.
    result.StageNumber = progression.GetCurrentLevel() + 1;
    // A run that ends inside the start area has gone nowhere yet: 0, not a negative figure.
    result.Distance =
        std::max(0, progression.GetMaxDistanceReached() - MapGenerationConstants::SkipStartChunk);
    // Throws `std::invalid_argument` through Show when the stage's finish distance is not positive
    // or its coins are negative.
    result.Coins = ProgressionCoinsCalculator::CalculateCoinsForDistance(
        result.Distance, stage.GetMaxDistance(), stage.GetMaxCoins());
    return result;
}

void RunResultPopup::Bind(IProgressionService& progression, ILoadingScreenEvents& loading,
                          core::IPopupService& popups, core::IPlayerWalletService& wallet,
                          IRailVehicleSpeedService& stage, ProgressionConfig* config,
                          PendingCurrencyGains* pending) {
    _pending = pending;
    _progression = &progression;
    _loading = &loading;
    _popups = &popups;
    _wallet = &wallet;
    _stage = &stage;
    _config = config;
}

void RunResultPopup::Show() {
    Popup::Show();
    if (!_progression || !_stage) return;
    const RunResult result = ComputeRunResult(*_progression, *_stage);
    _coins = result.Coins;
    if (auto* text = _levelText.Get())
        text->text =
            core::Format(core::QuenbryLocalization::GetOr("GENERIC_STAGE", "Stage {0}"), result.StageNumber);
    // Widened before the multiplication, so a huge row count cannot overflow `int`; 42 rows read
    // as 4200.
    if (auto* text = _distanceText.Get())
        text->text = core::Format(core::QuenbryLocalization::GetOr("GENERIC_MILES", "{0} mi"),
                                  static_cast<long long>(result.Distance) * MilesPerRow);
    if (auto* text = _coinsText.Get())
        text->text = core::DoubleExtensionMethods::ToNotationFloor(_coins, "0.##", 2);
    if (auto* button = _gotToMenuButton.Get())
        Lifetime().Add(button->OnClick().Subscribe([this] { GoToMenu(); }));
    if (auto* ad = _doubleRewardAdButton.Get()) ad->Init(DoublePlacement, [this] { DoubleCoins(); });
}

void RunResultPopup::DoubleCoins() {
    if (_doubled || _paid) return;
    _doubled = true;
    // Written before the amount is doubled: for 150 coins the label keeps the figure for 150 and
    // adds the factor, while 300 will be paid.
    if (auto* text = _coinsText.Get())
        text->text = core::DoubleExtensionMethods::ToNotationFloor(_coins, "0.##", 2) + " (x2)";
    _coins *= 2;
    if (auto* ad = _doubleRewardAdButton.Get()) ad->Owner().SetActive(false);
}

void RunResultPopup::GoToMenu() {
    // One payout per popup, however often the button is hit before the scene goes.
    if (_paid) return;
    _paid = true;
    if (_wallet) _wallet->AddCurrency("Coins", _coins);
    if (_pending) _pending->Hold("Coins", _coins);
    // Read while the popup still exists, because the load request goes out after HideAll, when no
    // member may be touched.
    auto* loading = _loading;
    if (_popups) _popups->HideAll();  // this popup is gone after this line
    if (loading) {
        LoadSceneParameters load;
        load.SceneName = MenuScene;
        load.KeepPreviousScene = false;
        load.MinLoadTime = 0.25f;
        loading->OnShowScreenAndLoad().Publish(load);
    }
}

}  // namespace game
