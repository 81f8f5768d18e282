/*
 * Draws one upgrade as a row and handles its purchase. The base class holds the shared flow, and
 * its two subclasses supply the level text, next cost, maximum test, purchase call and effect text
 * of their track. Construct must run before Initialize, which binds the upgrade, hooks up the
 * buttons and draws the row once. After that, presses go through TryUpgrade, which checks the
 * limit and the balance afresh, buys through the upgrades service and redraws.
 */
#include "game/Upgrades/UpgradeRowView.h"

#include "core/ExtensionMethods/Notation.h"
#include "core/Formatting/NumberFormat.h"
#include "core/Localization/QuenbryLocalization.h"
#include "core/PlayerWallet/IPlayerWalletService.h"
#include "core/ToastNotification/IToastService.h"
#include "core/Upgrades/IUpgradesService.h"
#include "engine/assets/Registry.h"
#include "engine/di/Container.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/FeedbackPlayer.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "game/UIUtils/PressAndHoldClick.h"
#include "game/Upgrades/UpgradesViewConfig.h"

RAILHEAD_COMPONENT(game::PermanentUpgradeView);
RAILHEAD_COMPONENT(game::TemporaryUpgradeView);

namespace game {
namespace {

// An effect can grow by a fraction of a unit a level, so below 1000 it keeps its two decimals.
std::string Floor3(double value) { return core::NotationHelper::ToEffectNotationFloor(value, "0.##", 3); }
// Adds the sign without scaling: 4.8 becomes "4.8%", so a fraction must already have been
// multiplied by 100.
std::string Percent(double value) { return core::FormatNumber(value, "0.##") + "%"; }

// A text the scene did not set is skipped, so a row layout may leave out any of them.
void SetText(const engine::Handle<engine::ui::Text>& text, std::string value) {
    if (auto* target = text.Get()) target->text = std::move(value);
}

void ShowButton(const engine::Handle<engine::ui::Button>& button, bool visible) {
    if (auto* target = button.Get()) target->Owner().SetActive(visible);
}

/// The effect text of both rows; `tight` leaves out the space before the gain of the percent and
/// per-minute forms, as the run's narrow panel does.
std::string EffectFormat(double current, double gain, const UpgradeViewData& view, bool tight) {
    const std::string gap = tight ? "" : " ";
    // The percent form is tested first and wins if both flags are set. With 50 and a gain of 25 it
    // reads "50% +25%", the gain in green, or "50%+25%" when tight.
    if (view.AddPercentagePostfix) {
        // A gain of exactly zero drops the green part, so no "+0%" is shown when the next level
        // adds nothing.
        if (gain == 0.0) return Percent(current);
        return Percent(current) + gap + "<color=green>+" + Percent(gain) + "</color>";
    }
    if (view.AddSecondsPostfix) {
        if (gain == 0.0) return Floor3(current) + "/m";
        return Floor3(current) + "/m" + gap + "<color=green>+" + Floor3(gain) + "/m</color>";
    }
    if (gain == 0.0) return Floor3(current);
    return Floor3(current) + " <color=green>+" + Floor3(gain) + "</color>";
}

}  // namespace

void UpgradeRowView::Construct(UpgradesViewConfig& viewConfig, core::IUpgradesService& upgrades,
                               core::IPlayerWalletService& wallet, core::IToastService& toasts,
                               core::IUpgradesEvents& events) {
    _viewConfig = &viewConfig;
    _upgrades = &upgrades;
    _wallet = &wallet;
    _toasts = &toasts;
    _events = &events;
}

// Meant to be called once per row, since each call adds another set of click and event
// subscriptions.
void UpgradeRowView::Initialize(core::Upgrade& upgrade) {
    _upgrade = &upgrade;
    _key = upgrade.Key();
    if (auto* button = _buyButton.Get())
        Lifetime().Add(button->OnClick().Subscribe([this] { TryUpgrade(); }));
    // Holding takes the same path as a click, so each repeat is checked against the limit and the
    // balance on its own.
    if (auto* hold = _pressAndHold.Get()) Lifetime().Add(hold->OnClick().Subscribe([this] { TryUpgrade(); }));
    if (auto* button = _notAffordableButton.Get())
        Lifetime().Add(button->OnClick().Subscribe([this] { ShowNotEnoughToast(); }));
    SetText(_levelText, _key);
    const auto& view = _viewConfig->GetViewData(_key);
    SetText(_nameText,
            core::QuenbryLocalization::GetOr(view.Title, view.Title));  // a key, or the name itself
    if (auto* icon = _icon.Get()) icon->sprite = view.Sprite;
    if (_events)
        _events->OnUpgradeChanged().Subscribe(Lifetime(), [this](const auto&) { OnAnyUpgradeChanged(); });
    Redraw();
}

void UpgradeRowView::Redraw() {
    // Guards the setters below, some of which dereference the upgrade without a test of their own.
    if (!_upgrade) return;
    SetProgress();
    SetUpgradeCost();
    DrawButtonState();
    SetEffectValues();
}

void UpgradeRowView::SetProgress() { SetText(_levelText, LevelText(*_upgrade)); }

void UpgradeRowView::SetUpgradeCost() {
    // Costs use the ceiling notation where effects use the floor one, so rounding does not make a
    // price look lower or a bonus look higher than it is.
    const std::string cost = core::ToNotationCeiling(NextCost(*_upgrade).Amount, "0.##", 2);
    SetText(_buyCostText, cost);
    SetText(_notAffordableCostText, cost);
}

void UpgradeRowView::DrawButtonState() {
    // Has its own guard because the run's widget also calls it directly when the coins change.
    if (!_upgrade) return;
    // The maximum is tested before the balance, so a finished upgrade shows as maxed whatever the
    // wallet holds.
    if (IsMaxed(*_upgrade)) return SetState(State::Maxed);
    const auto& cost = NextCost(*_upgrade);
    // A balance equal to the cost is enough: 100 coins can buy at 100. TryUpgrade refuses only
    // below the cost, so the two agree.
    SetState(_wallet->GetCurrencyAmount(cost.Type) >= cost.Amount ? State::Available : State::Unavailable);
}

void UpgradeRowView::SetState(State state) {
    switch (state) {
        case State::Available:
        case State::Unavailable:
        case State::Maxed:
            _state = state;
            // Each button is compared with the same state, so at most one of the three is visible.
            ShowButton(_buyButton, state == State::Available);
            ShowButton(_notAffordableButton, state == State::Unavailable);
            ShowButton(_maxedButton, state == State::Maxed);
            break;
    }
}

void UpgradeRowView::SetEffectValues() {
    const auto& view = _viewConfig->GetViewData(_key);
    if (auto* icon = _icon.Get()) icon->sprite = view.Sprite;
    SetText(_effectText, EffectText(*_upgrade, view));
}

void UpgradeRowView::TryUpgrade() {
    // Looked up again by key, so the purchase works on the service's current object. An unknown
    // key ends the attempt with the row unchanged.
    auto* upgrade = _upgrades->GetUpgrade(_key);
    if (!upgrade) return;
    _upgrade = upgrade;
    if (IsMaxed(*upgrade)) return SetState(State::Maxed);
    const auto& cost = NextCost(*upgrade);
    // The button's look may be out of date by the time of a press, so the balance is read again
    // here. On a shortfall the row switches to its unaffordable button before the toast appears.
    if (_wallet->GetCurrencyAmount(cost.Type) < cost.Amount) {
        SetState(State::Unavailable);
        ShowNotEnoughToast();
        return;
    }
    if (auto* feedback = _buyFeedback.Get()) feedback->Play();
    Buy(_key);
    // Buying can set off handlers elsewhere that may end this row, so it is redrawn only if still
    // alive.
    if (Alive()) Redraw();
}

void UpgradeRowView::ShowNotEnoughToast() {
    if (_toasts)
        _toasts->ShowToast(core::QuenbryLocalization::GetOr("UPGRADE_NOT_ENOUGH_COINS", NotEnoughCoinsToast),
                           UpgradeToastSeconds, {0.0f, 0.0f, 0.0f});
}

std::string PermanentUpgradeView::LevelText(const core::Upgrade& upgrade) const {
    // Shows only the permanent level against the maximum, as in "3 / 20".
    return std::to_string(upgrade.PermanentLevel()) + " / " + std::to_string(upgrade.MaxLevel());
}
const core::UpgradeCost& PermanentUpgradeView::NextCost(const core::Upgrade& upgrade) const {
    return upgrade.GetNextPermanentUpgradeCost();
}
bool PermanentUpgradeView::IsMaxed(const core::Upgrade& upgrade) const {
    return upgrade.IsAtMaxPermanentLevel();
}
void PermanentUpgradeView::Buy(std::string_view key) { Upgrades()->IncreaseOrUnlockPermanentUpgrade(key); }
std::string PermanentUpgradeView::EffectText(const core::Upgrade& upgrade,
                                             const UpgradeViewData& view) const {
    const double multiplier = view.Multiplier;
    const double current = upgrade.GetPermanentUpgradeEffect() * multiplier;
    // Both effects are scaled before subtracting, so the gain is in the units of the current
    // value: 0.5 now and 0.75 next with a multiplier of 100 give 50 and a gain of 25.
    const double gain = upgrade.GetNextPermanentUpgradeEffect() * multiplier - current;
    return EffectFormat(current, gain, view, false);
}

std::string TemporaryUpgradeView::LevelText(const core::Upgrade& upgrade) const {
    // Counts the total level rather than the temporary part alone, matching the total used by the
    // maximum test and the effect below.
    return std::to_string(upgrade.GetTotalLevel()) + "/" + std::to_string(upgrade.MaxLevel());
}
const core::UpgradeCost& TemporaryUpgradeView::NextCost(const core::Upgrade& upgrade) const {
    return upgrade.GetNextTemporaryUpgradeCost();
}
bool TemporaryUpgradeView::IsMaxed(const core::Upgrade& upgrade) const { return upgrade.IsAtTotalMaxLevel(); }
void TemporaryUpgradeView::Buy(std::string_view key) { Upgrades()->IncreaseOrUnlockTemporaryUpgrade(key); }
// The multiplier turns the sheet's effect into what the row claims (a share of the base value for
// the percent rows), so the run's rows apply it too: unscaled, a worker's +0.12 tiles a second
// would read as "0.12%" here beside "4.8%" in the menu.
std::string TemporaryUpgradeView::EffectText(const core::Upgrade& upgrade,
                                             const UpgradeViewData& view) const {
    const double multiplier = view.Multiplier;
    const double current = upgrade.GetTotalUpgradeEffect() * multiplier;
    // The gain is the step from the present total to the next total, so it is zero when both are
    // equal and the row then shows the current value alone.
    const double gain = upgrade.GetNextTotalUpgradeEffect() * multiplier - current;
    return EffectFormat(current, gain, view, true);
}

}  // namespace game
