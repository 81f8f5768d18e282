#pragma once

// The win and lose popups and what they pay.

#include "core/Popups/Popup.h"
#include "engine/di/Injection.h"
#include "engine/scene/Object.h"

#include <boost/describe/class.hpp>

#include <memory>
#include <string>

namespace engine::ui {
class Button;
class Text;
}  // namespace engine::ui
namespace core {
class IPopupService;
class IPlayerWalletService;
}  // namespace core

namespace game {

class IProgressionService;
class ILoadingScreenEvents;
class IRailVehicleSpeedService;
class PendingCurrencyGains;
class RewardedAdButtonView;
struct ProgressionConfig;

/// What a result popup shows for the run just ended.
struct RunResult {
    int StageNumber = 1;  // one-based
    int Distance = 0;     // rows past the start area, never below 0
    double Coins = 0.0;
};

/// The stage, distance and payout of the run under way, as the result popups show them.
RunResult ComputeRunResult(const IProgressionService& progression, const IRailVehicleSpeedService& stage);

/// The body the win and lose popups share: the run's stage, distance and coins, a video that doubles
/// the coins once, and the way back to the menu, which pays them.
class RunResultPopup : public core::Popup {
public:
    static constexpr const char* DoublePlacement = "ad_double_resources_android";
    static constexpr const char* MenuScene = "Menu";
    static constexpr int MilesPerRow = 100;

    /// Fills the popup from the run that just ended. The popup service shows it without
    /// parameters, so this is the step that must do the work.
    using Popup::Show;
    void Show() override;

    /// What the menu button will pay.
    double Coins() const { return _coins; }
    /// The video's reward: doubles the payout once and takes the offer away.
    void DoubleCoins();
    /// The menu button: pays, closes every popup and goes to the menu.
    void GoToMenu();

protected:
    void Bind(IProgressionService& progression, ILoadingScreenEvents& loading, core::IPopupService& popups,
              core::IPlayerWalletService& wallet, IRailVehicleSpeedService& stage, ProgressionConfig* config,
              PendingCurrencyGains* pending);

private:
    IProgressionService* _progression = nullptr;
    ILoadingScreenEvents* _loading = nullptr;
    core::IPopupService* _popups = nullptr;
    core::IPlayerWalletService* _wallet = nullptr;
    IRailVehicleSpeedService* _stage = nullptr;
    ProgressionConfig* _config = nullptr;      // the payout's tuning, for when the payout uses it
    PendingCurrencyGains* _pending = nullptr;  // the menu counts the payout up and flies it in
    double _coins = 0.0;
    bool _doubled = false;
    bool _paid = false;

    engine::Handle<engine::ui::Text> _levelText;
    engine::Handle<engine::ui::Text> _distanceText;
    engine::Handle<engine::ui::Text> _coinsText;
    engine::Handle<engine::ui::Button> _gotToMenuButton;
    engine::Handle<RewardedAdButtonView> _doubleRewardAdButton;

    BOOST_DESCRIBE_CLASS(RunResultPopup, (core::Popup), (), (),
                         (_levelText, _distanceText, _coinsText, _gotToMenuButton, _doubleRewardAdButton))
};

/// Shown when the train crosses the finish line.
class WinPopup final : public RunResultPopup, public engine::Injectable<WinPopup> {
public:
    void Construct(IProgressionService& progression, ILoadingScreenEvents& loading,
                   core::IPopupService& popups, core::IPlayerWalletService& wallet,
                   IRailVehicleSpeedService& stage, ProgressionConfig* config,
                   PendingCurrencyGains* pending) {
        Bind(progression, loading, popups, wallet, stage, config, pending);
    }
    core::PopupName GetPopupName() const override { return core::PopupName::Win; }

    BOOST_DESCRIBE_CLASS(WinPopup, (RunResultPopup), (), (), ())
};

/// Shown when the run is lost: a crash, or a quit from the pause popup.
class LosePopup final : public RunResultPopup, public engine::Injectable<LosePopup> {
public:
    void Construct(IProgressionService& progression, ILoadingScreenEvents& loading,
                   core::IPopupService& popups, core::IPlayerWalletService& wallet,
                   IRailVehicleSpeedService& stage, ProgressionConfig* config,
                   PendingCurrencyGains* pending) {
        Bind(progression, loading, popups, wallet, stage, config, pending);
    }
    core::PopupName GetPopupName() const override { return core::PopupName::Lose; }

    BOOST_DESCRIBE_CLASS(LosePopup, (RunResultPopup), (), (), ())
};

}  // namespace game
