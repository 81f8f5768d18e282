/*
 * Shows balances and prices and keeps them in step with the wallet. The counter listens for
 * additions and subtractions of its own currency and animates only the additions. The gem button
 * recolours its price on gem changes and passes taps on through `OnButtonClicked`, which the
 * buying variant subscribes to in order to spend the gems. The price slot listens to no wallet
 * events: it shows the amounts given to its last `Init`.
 */
#include "game/PlayerWallet/CurrencyViews.h"

#include "core/ExtensionMethods/Notation.h"
#include "core/Formatting/NumberFormat.h"
#include "core/Localization/QuenbryLocalization.h"
#include "core/PlayerWallet/IPlayerWalletEvents.h"
#include "core/PlayerWallet/IPlayerWalletService.h"
#include "core/ToastNotification/IToastService.h"
#include "engine/assets/Registry.h"
#include "engine/di/Container.h"
#include "engine/scene/World.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "game/PlayerWallet/CurrencyViewConfig.h"
#include "game/VisualEffects/PendingCurrencyGains.h"

#include <algorithm>
#include <cmath>

RAILHEAD_COMPONENT(game::CurrencyDisplay);
RAILHEAD_COMPONENT(game::GemsPriceButton);
RAILHEAD_COMPONENT(game::BuyWithGemsButton);
RAILHEAD_COMPONENT(game::PriceSlotView);

namespace game {
namespace {

constexpr std::string_view Gems = "Gems";
constexpr float ToastSeconds = 2.0f;

}  // namespace

void CurrencyDisplay::Construct(core::IPlayerWalletService& wallet, core::IPlayerWalletEvents& events,
                                PendingCurrencyGains* pending) {
    _wallet = &wallet;
    _events = &events;
    _pending = pending;
}

void CurrencyDisplay::Awake() {
    if (!_wallet) return;
    UpdateTextInstant();
    if (const double held = _pending ? _pending->Held(_currencyType) : 0.0; held > 0) {
        // Steps back to the balance before the held gain and counts up from there: with 500 in the
        // wallet and 120 held, the figure starts at 380 and runs to 500. The lower bound of 0
        // covers a wallet that now has less than the held amount.
        SetValue(std::max(_wallet->GetCurrencyAmount(_currencyType) - held, 0.0));
        RunUp();
    }
    auto mine = [this](const core::PlayerWalletUpdatedEvent& change) { return change.Type == _currencyType; };
    _events->OnAdded().Where(mine).Subscribe(Lifetime(), [this](const auto&) { RunUp(); });
    _events->OnSubtracted().Where(mine).Subscribe(Lifetime(), [this](const auto&) {
        // The count-up has to stop first, since its target was fixed when it started and its next
        // step would overwrite the reduced balance.
        _runUpTween.Kill();
        UpdateTextInstant();
    });
}

void CurrencyDisplay::UpdateTextInstant() {
    if (_wallet) SetValue(_wallet->GetCurrencyAmount(_currencyType));
}

void CurrencyDisplay::SetValue(double value) {
    // The floored figure is also what the tween reads as its start, so a restarted count-up goes
    // on from the whole number on screen.
    _currency = std::floor(value);
    if (auto* text = _text.Get()) text->text = core::ToNotationFloor(_currency, "0.##", 2);
}

void CurrencyDisplay::RunUp() {
    auto* tweens = World().System<engine::Tweens>();
    const double target = _wallet->GetCurrencyAmount(_currencyType);
    // Without a tween system the new balance appears at once.
    if (!tweens) return SetValue(target);
    // A count-up under way, even one still waiting out its delay, goes on at once: gains that
    // come close together would otherwise keep pushing the count-up back and the figure would stand.
    const double delay = _runUpTween.IsActive() ? 0.0 : _runUpDelay;
    _runUpTween.Kill();
    auto tween = engine::Tween::To<double>([this] { return _currency; },
                                           [this](double value) { SetValue(value); }, target, _runUpDuration);
    // Reading the wallet again at the end makes the last figure the balance of that moment, not
    // the target taken at the start.
    tween.SetDelay(delay).OnComplete([this] { UpdateTextInstant(); });
    _runUpTween = tweens->Play(Lifetime(), std::move(tween));
}

void GemsPriceButton::Construct(core::IPlayerWalletService& wallet, core::IPlayerWalletEvents& events,
                                core::IToastService* toasts) {
    _wallet = &wallet;
    _events = &events;
    _toasts = toasts;
}

void GemsPriceButton::Awake() {
    if (auto* button = _button.Get())
        Lifetime().Add(button->OnClick().Subscribe([this] { OnButtonClicked.Publish(); }));
    if (_events)
        _events->OnUpdated()
            .Where([](const core::PlayerWalletUpdatedEvent& change) { return change.Type == Gems; })
            .Subscribe(Lifetime(), [this](const auto&) { Recolour(); });
}

void GemsPriceButton::SetCost(double cost) {
    Cost = cost;
    // The price is rounded up where balances are rounded down, so the shortened text does not show
    // less than the real cost. A cost of exactly 0 shows the word for free instead.
    if (auto* text = _costText.Get())
        text->text = cost == 0.0 ? core::QuenbryLocalization::GetOr("GENERIC_FREE", "FREE")
                                 : core::ToNotationCeiling(cost, "0.##", 2);
    // The colour depends on the cost as well as on the balance, so a new cost needs the test again
    // even when the wallet has not changed.
    Recolour();
}

void GemsPriceButton::SetInteractable(bool interactable) {
    if (auto* button = _button.Get()) button->interactable = interactable;
}

void GemsPriceButton::Recolour() {
    auto* text = _costText.Get();
    if (!text || !_wallet) return;
    // A balance equal to the cost is enough, the same test that `BuyWithGemsButton` makes before
    // it spends.
    text->color = _wallet->GetCurrencyAmount(Gems) >= Cost ? _enoughGemsColor : _notEnoughGemsColor;
}

void BuyWithGemsButton::Awake() {
    // The base method connects the button to `OnButtonClicked`; without this call the subscription
    // below would never hear a tap.
    GemsPriceButton::Awake();
    OnButtonClicked.Subscribe(Lifetime(), [this](engine::Unit) {
        auto* wallet = Wallet();
        if (!wallet) return;
        if (wallet->GetCurrencyAmount(Gems) >= Cost) {
            // The gems are taken before success is published, so subscribers grant the purchase
            // after the payment.
            wallet->SubtractCurrency(Gems, Cost);
            OnBuySuccess.Publish();
        } else {
            if (auto* toasts = Toasts())
                toasts->ShowToast(core::QuenbryLocalization::Get("CURRENCY_NOT_ENOUGH_GEMS", "Main"),
                                  ToastSeconds, {0, 0, 0});
            OnBuyFail.Publish();
        }
    });
}

void PriceSlotView::Construct(CurrencyViewConfig& views, core::IToastService& toasts) {
    _views = &views;
    _toasts = &toasts;
}

bool PriceSlotView::Init(const std::string& currencyType, double price, double currentAmount) {
    const CurrencyViewData* view = _views ? _views->GetCurrencyViewData(currencyType) : nullptr;
    if (!view) return false;
    _currencyType = currencyType;
    if (auto* icon = _resourceIcon.Get()) icon->sprite = view->Icon;
    std::string have = core::ToNotationFloor(currentAmount, "0.##", 2);
    // The raw amounts are compared, not their rounded texts. Holding 5 of 10 gives
    // "<style=red>5</style>/10"; holding exactly the price stays plain.
    if (price > currentAmount) have = "<style=red>" + have + "</style>";
    if (auto* text = _priceText.Get()) text->text = have + "/" + core::ToNotationFloor(price, "0.##", 2);
    if (auto* button = _button.Get()) {
        // `Init` may run again on the same slot; clearing the old listeners keeps one tap from
        // showing several toasts. The name is captured by value, so the handler does not need the
        // view data later.
        button->OnClick().RemoveAllListeners();
        _click = button->OnClick().Subscribe([this, name = view->GetName()] {
            if (_toasts) _toasts->ShowToast(name, ToastSeconds, {0, 0, 0});
        });
    }
    return true;
}

}  // namespace game
