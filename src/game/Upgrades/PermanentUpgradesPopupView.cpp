/*
 * Fills the permanent-upgrades popup with rows and reports upgrade changes to analytics. The
 * presenter fetches the campaign group, sorts it and hands it to the view, which instantiates,
 * injects and initializes a row for each upgrade. The analytics controller works apart from both,
 * from its Initialize until its Dispose.
 */
#include "game/Upgrades/PermanentUpgradesPopupView.h"

#include "core/Analytics/IAnalyticsEventsSender.h"
#include "core/SceneManagement/GameSceneHelper.h"
#include "core/Upgrades/IUpgradesService.h"
#include "engine/assets/Assets.h"
#include "engine/assets/Registry.h"
#include "engine/di/Container.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "game/Upgrades/UpgradeRowView.h"
#include "game/Upgrades/UpgradesViewConfig.h"

#include <algorithm>

RAILHEAD_COMPONENT(game::PermanentUpgradesPopupView);

namespace game {

std::vector<core::Upgrade*> SortedForDisplay(std::vector<core::Upgrade*> upgrades,
                                             const UpgradesViewConfig& views) {
    // Stability keeps ties in their incoming order: A, B, C with orders 2, 1, 1 become B, C, A.
    // The list was taken by value, so the caller's copy is not reordered.
    std::ranges::stable_sort(
        upgrades, {}, [&](const core::Upgrade* upgrade) { return views.GetViewData(upgrade->Key()).Order; });
    return upgrades;
}

void PermanentUpgradesPopupView::Construct(engine::Container& container) { _container = &container; }

void PermanentUpgradesPopupView::Initialize(const std::vector<core::Upgrade*>& allUpgrades) {
    auto* parent = _rowsParent.Get();
    // Without a rows parent in the scene, the rows go under the popup's own object.
    if (!parent) parent = &Owner();
    // Rows are only added, so a second call would append another set below the first.
    for (auto* upgrade : allUpgrades) {
        auto& row =
            engine::resources::Current().Instantiate(_rowTemplate, *parent, [this](engine::GameObject& made) {
                // Injection has to come before the row's Initialize, which reads the view config
                // that its Construct stores.
                if (_container) _container->InjectGameObject(made);
            });
        if (auto* view = row.GetComponent<PermanentUpgradeView>()) view->Initialize(*upgrade);
    }
}

PermanentUpgradesPopupPresenter::PermanentUpgradesPopupPresenter(core::IUpgradesService& upgrades,
                                                                 UpgradesViewConfig& views)
    : _upgrades(upgrades), _views(views) {}

void PermanentUpgradesPopupPresenter::Init() {
    auto upgrades = SortedForDisplay(_upgrades.GetUpgradesByGroup(core::CampaignModeGroup), _views);
    if (auto* view = View()) view->Initialize(upgrades);
}

UpgradesAnalyticsController::UpgradesAnalyticsController(core::IUpgradesEvents& events,
                                                         core::IAnalyticsEventsSender& analytics,
                                                         core::IGameModeTrackerService& gameMode)
    : _events(events), _analytics(analytics), _gameMode(gameMode) {}

void UpgradesAnalyticsController::Initialize() {
    _subscription = _events.OnUpgradeChanged().Subscribe([this](const core::UpgradeChangedEvent& change) {
        if (!change.Upgrade) return;
        const int level = change.Upgrade->PermanentLevel();
        // Level 7 stops here, while 0, 10 and 20 go on to be sent.
        if (level > 0 && level % 10 != 0) return;
        _analytics.RecordEvent("upgrade", {{"upgrade_id", change.Upgrade->Key()},
                                           {"level", static_cast<std::int64_t>(level)},
                                           {"mode", _gameMode.GetCurrentGameMode()}});
    });
}

}  // namespace game
