#pragma once

// Balances and prices on screen: counters, price buttons and the buy-with-currency button.

#include "engine/base/Color.h"
#include "engine/di/Injection.h"
#include "engine/rx/Subject.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/tween/Tween.h"

#include <boost/describe/class.hpp>

#include <string>

namespace engine::ui {
class Button;
class Image;
class Text;
}  // namespace engine::ui

namespace core {
class IPlayerWalletEvents;
class IPlayerWalletService;
class IToastService;
}  // namespace core

namespace game {

class CurrencyViewConfig;
class PendingCurrencyGains;

/// A balance on screen. An addition counts up to the new balance (after `_runUpDelay`, over
/// `_runUpDuration` seconds; an addition during a count-up goes on from the figure shown, without
/// a second delay); a subtraction shows at once. Whole numbers only, rounded down. A gain paid
/// before the counter existed (a run's payout, held in `PendingCurrencyGains`) is counted up
/// from the balance before it.
class CurrencyDisplay final : public engine::Component, public engine::Injectable<CurrencyDisplay> {
public:
    void Construct(core::IPlayerWalletService& wallet, core::IPlayerWalletEvents& events,
                   PendingCurrencyGains* pending);
    void UpdateTextInstant();
    double Shown() const { return _currency; }

protected:
    void Awake() override;
    void OnDestroy() override { _runUpTween.Kill(); }

private:
    void SetValue(double value);
    void RunUp();

    core::IPlayerWalletService* _wallet = nullptr;
    core::IPlayerWalletEvents* _events = nullptr;
    PendingCurrencyGains* _pending = nullptr;
    engine::Handle<engine::ui::Text> _text;
    std::string _currencyType = "Coins";
    float _runUpDuration = 1.0f;
    float _runUpDelay = 0.5f;
    double _currency = 0.0;
    engine::Tween _runUpTween;

    BOOST_DESCRIBE_CLASS(CurrencyDisplay, (), (), (), (_text, _currencyType, _runUpDuration, _runUpDelay))
};

/// A price in gems whose text turns to `_notEnoughGemsColor` while the player cannot pay it.
class GemsPriceButton : public engine::Component, public engine::Injectable<GemsPriceButton> {
public:
    /// The toasts serve the buying variant.
    void Construct(core::IPlayerWalletService& wallet, core::IPlayerWalletEvents& events,
                   core::IToastService* toasts);
    void SetCost(double cost);
    void SetInteractable(bool interactable);

    double Cost = 0.0;
    engine::Subject<> OnButtonClicked;

protected:
    void Awake() override;
    core::IPlayerWalletService* Wallet() const { return _wallet; }
    core::IToastService* Toasts() const { return _toasts; }

private:
    void Recolour();

    core::IPlayerWalletService* _wallet = nullptr;
    core::IPlayerWalletEvents* _events = nullptr;
    core::IToastService* _toasts = nullptr;
    engine::Handle<engine::ui::Button> _button;
    engine::Handle<engine::ui::Text> _costText;
    engine::Color _enoughGemsColor{1, 1, 1, 1};
    engine::Color _notEnoughGemsColor{0.85f, 0.2f, 0.15f, 1};

    BOOST_DESCRIBE_CLASS(GemsPriceButton, (), (Cost), (),
                         (_button, _costText, _enoughGemsColor, _notEnoughGemsColor))
};

/// A gem price that spends the gems when tapped, or says they are short.
class BuyWithGemsButton final : public GemsPriceButton {
public:
    engine::Subject<> OnBuySuccess;
    engine::Subject<> OnBuyFail;

protected:
    void Awake() override;

    BOOST_DESCRIBE_CLASS(BuyWithGemsButton, (GemsPriceButton), (), (), ())
};

/// What the player holds over a price, in any currency: "5/10", the held part red while short.
/// A tap names the currency.
class PriceSlotView final : public engine::Component, public engine::Injectable<PriceSlotView> {
public:
    void Construct(CurrencyViewConfig& views, core::IToastService& toasts);
    /// False, with nothing changed, for a currency the view configuration lacks.
    bool Init(const std::string& currencyType, double price, double currentAmount);
    const std::string& CurrencyType() const { return _currencyType; }

private:
    CurrencyViewConfig* _views = nullptr;
    core::IToastService* _toasts = nullptr;
    engine::Handle<engine::ui::Image> _resourceIcon;
    engine::Handle<engine::ui::Text> _priceText;
    engine::Handle<engine::ui::Button> _button;
    std::string _currencyType;
    engine::Disposable _click;

    BOOST_DESCRIBE_CLASS(PriceSlotView, (), (), (), (_resourceIcon, _priceText, _button))
};

}  // namespace game
