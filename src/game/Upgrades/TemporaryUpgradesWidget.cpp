/*
 * Builds the run's upgrade rows and keeps their buttons in step with the coins, and separately
 * drives the affordability badge. The widget's Construct only stores its services and Start does
 * the work, while the icon subscribes in Construct and draws its first state in Start. Both tie
 * their subscriptions to the component's lifetime.
 */
#include "game/Upgrades/TemporaryUpgradesWidget.h"

#include "core/PlayerWallet/CurrencyType.h"
#include "core/PlayerWallet/IPlayerWalletEvents.h"
#include "core/PlayerWallet/IPlayerWalletService.h"
#include "core/Upgrades/IUpgradesService.h"
#include "engine/assets/Assets.h"
#include "engine/assets/Registry.h"
#include "engine/di/Container.h"
#include "engine/scene/GameObject.h"
#include "game/Upgrades/PermanentUpgradesPopupView.h"
#include "game/Upgrades/UpgradeRowView.h"
#include "game/Upgrades/UpgradesViewConfig.h"

#include <algorithm>

RAILHEAD_COMPONENT(game::TemporaryUpgradesWidget);
RAILHEAD_COMPONENT(game::UpgradesNotificationIcon);

namespace game {

void TemporaryUpgradesWidget::Construct(engine::Container& container, core::IUpgradesService& upgrades,
                                        core::IPlayerWalletEvents& walletEvents, UpgradesViewConfig& views) {
    _container = &container;
    _upgrades = &upgrades;
    _walletEvents = &walletEvents;
    _views = &views;
}

void TemporaryUpgradesWidget::Start() {
    // Construct sets all four pointers together, so testing one of them covers the rest.
    if (!_upgrades) return;
    _walletEvents->OnUpdated()
        .Where([](const core::PlayerWalletUpdatedEvent& change) {
            // The event names its currency by string, so the enum value is turned into its name
            // before comparing.
            return change.Type == core::CurrencyName(core::CurrencyType::Coins);
        })
        .Subscribe(Lifetime(), [this](const auto&) { Refresh(); });
    auto* parent = _rowsParent.Get();
    if (!parent) parent = &Owner();
    for (auto* upgrade : SortedForDisplay(_upgrades->GetUpgradesByGroup(core::CampaignModeGroup), *_views)) {
        auto& row = engine::resources::Current().Instantiate(_rowTemplate, *parent);
        auto* view = row.GetComponent<TemporaryUpgradeView>();
        if (!view) continue;
        // Must precede Initialize, which reads the services that injection stores in the row. Only
        // the row's view is injected here, not the whole object.
        _container->Inject(*view);
        view->Initialize(*upgrade);
        _rows.push_back(view);
    }
}

void TemporaryUpgradesWidget::Refresh() {
    // A coin change affects only which button a row shows, so level, cost and effect texts are not
    // rebuilt.
    for (auto* row : _rows)
        if (engine::Exists(row)) row->DrawButtonState();
}

void UpgradesNotificationIcon::Construct(core::IUpgradesEvents& upgradeEvents,
                                         core::IPlayerWalletEvents& walletEvents,
                                         core::IUpgradesService& upgrades,
                                         core::IPlayerWalletService& wallet) {
    _upgrades = &upgrades;
    _wallet = &wallet;
    walletEvents.OnUpdated().Subscribe(Lifetime(), [this](const auto&) { UpdateBadge(); });
    upgradeEvents.OnUpgradeChanged().Subscribe(Lifetime(), [this](const auto&) { UpdateBadge(); });
}

void UpgradesNotificationIcon::UpdateBadge() {
    auto* badge = _badge.Get();
    if (!badge || !_upgrades) return;
    // The search covers every upgrade the service returns, not just the campaign group the rows
    // show, and stops at the first affordable one.
    const bool affordable =
        std::ranges::any_of(_upgrades->GetAllUpgrades(), [this](const core::Upgrade* upgrade) {
            const bool maxed = _isTemporary ? upgrade->IsAtTotalMaxLevel() : upgrade->IsAtMaxPermanentLevel();
            // Leaves before the cost is read, so a maxed upgrade cannot light the badge however
            // rich the player is.
            if (maxed) return false;
            const auto& cost = _isTemporary ? upgrade->GetNextTemporaryUpgradeCost()
                                            : upgrade->GetNextPermanentUpgradeCost();
            return _wallet->HasEnoughCurrency(cost.Type, cost.Amount);
        });
    badge->SetActive(affordable);
}

}  // namespace game
