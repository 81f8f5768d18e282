#pragma once

// The upgrade rows of the menu and of the run.

#include "engine/di/Injection.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

#include <boost/describe/class.hpp>

#include <string>
#include <string_view>

namespace engine {
class FeedbackPlayer;
namespace ui {
class Button;
class Image;
class Text;
}  // namespace ui
}  // namespace engine

namespace core {
class IPlayerWalletService;
class IToastService;
class IUpgradesEvents;
class IUpgradesService;
class Upgrade;
struct UpgradeCost;
}  // namespace core

namespace game {

class PressAndHoldClick;
class UpgradesViewConfig;
struct UpgradeViewData;

/// What a short balance says, on both upgrade screens: coins are what every price is in. This is
/// the English text; the other languages read it from the table's UPGRADE_NOT_ENOUGH_COINS.
inline constexpr std::string_view NotEnoughCoinsToast = "Not enough coins!";
inline constexpr float UpgradeToastSeconds = 2.0f;

/// The body that the two upgrade rows share: one upgrade with its name, icon, level, price and
/// effect, and exactly one of three buttons (buy, not affordable, maxed). A tap on the buy button
/// buys one level and holding it keeps buying; the balance is tested before every buy, so a hold
/// stops where the coins run out and the balance never goes below zero. The rows differ in the
/// track they buy, which the subclasses say.
class UpgradeRowView : public engine::Component {
public:
    enum class State { Available = 0, Unavailable = 1, Maxed = 2 };

    void Construct(UpgradesViewConfig& viewConfig, core::IUpgradesService& upgrades,
                   core::IPlayerWalletService& wallet, core::IToastService& toasts,
                   core::IUpgradesEvents& events);

    void Initialize(core::Upgrade& upgrade);
    void Redraw();
    void TryUpgrade();
    void DrawButtonState();
    void SetState(State state);
    State CurrentState() const { return _state; }
    const core::Upgrade* GetUpgrade() const { return _upgrade; }

protected:
    /// The level text, e.g. "3 / 10".
    virtual std::string LevelText(const core::Upgrade& upgrade) const = 0;
    virtual const core::UpgradeCost& NextCost(const core::Upgrade& upgrade) const = 0;
    virtual bool IsMaxed(const core::Upgrade& upgrade) const = 0;
    virtual void Buy(std::string_view key) = 0;
    virtual std::string EffectText(const core::Upgrade& upgrade, const UpgradeViewData& view) const = 0;
    /// What a change of any upgrade redraws in this row.
    virtual void OnAnyUpgradeChanged() = 0;

    core::IUpgradesService* Upgrades() const { return _upgrades; }
    void ShowNotEnoughToast();
    void SetProgress();
    void SetUpgradeCost();
    void SetEffectValues();

    engine::Handle<engine::ui::Button> _buyButton;
    engine::Handle<PressAndHoldClick> _pressAndHold;
    engine::Handle<engine::ui::Button> _notAffordableButton;
    engine::Handle<engine::ui::Button> _maxedButton;
    engine::Handle<engine::ui::Text> _nameText;
    engine::Handle<engine::ui::Text> _buyCostText;
    engine::Handle<engine::ui::Text> _notAffordableCostText;
    engine::Handle<engine::ui::Text> _levelText;
    engine::Handle<engine::ui::Text> _effectText;
    engine::Handle<engine::ui::Image> _icon;
    engine::Handle<engine::FeedbackPlayer> _buyFeedback;

private:
    UpgradesViewConfig* _viewConfig = nullptr;
    core::IUpgradesService* _upgrades = nullptr;
    core::IPlayerWalletService* _wallet = nullptr;
    core::IToastService* _toasts = nullptr;
    core::IUpgradesEvents* _events = nullptr;
    core::Upgrade* _upgrade = nullptr;
    std::string _key;
    State _state = State::Available;

    BOOST_DESCRIBE_CLASS(UpgradeRowView, (), (),
                         (_buyButton, _pressAndHold, _notAffordableButton, _maxedButton, _nameText,
                          _buyCostText, _notAffordableCostText, _levelText, _effectText, _icon, _buyFeedback),
                         ())
};

/// One row of the menu's upgrade screen: buys permanent levels.
class PermanentUpgradeView final : public UpgradeRowView, public engine::Injectable<PermanentUpgradeView> {
protected:
    std::string LevelText(const core::Upgrade& upgrade) const override;
    const core::UpgradeCost& NextCost(const core::Upgrade& upgrade) const override;
    bool IsMaxed(const core::Upgrade& upgrade) const override;
    void Buy(std::string_view key) override;
    std::string EffectText(const core::Upgrade& upgrade, const UpgradeViewData& view) const override;
    void OnAnyUpgradeChanged() override { DrawButtonState(); }

    BOOST_DESCRIBE_CLASS(PermanentUpgradeView, (UpgradeRowView), (), (), ())
};

/// One row of the run's upgrade panel: buys temporary levels and shows the total level, which
/// counts the permanent levels too.
class TemporaryUpgradeView final : public UpgradeRowView, public engine::Injectable<TemporaryUpgradeView> {
protected:
    std::string LevelText(const core::Upgrade& upgrade) const override;
    const core::UpgradeCost& NextCost(const core::Upgrade& upgrade) const override;
    bool IsMaxed(const core::Upgrade& upgrade) const override;
    void Buy(std::string_view key) override;
    std::string EffectText(const core::Upgrade& upgrade, const UpgradeViewData& view) const override;
    void OnAnyUpgradeChanged() override { Redraw(); }

    BOOST_DESCRIBE_CLASS(TemporaryUpgradeView, (UpgradeRowView), (), (), ())
};

}  // namespace game
