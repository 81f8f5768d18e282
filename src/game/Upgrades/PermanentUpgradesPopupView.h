#pragma once

// The menu's permanent-upgrades popup, its presenter and its analytics.

#include "core/Popups/Popup.h"
#include "core/Popups/PopupPresenter.h"
#include "engine/base/Lifetime.h"
#include "engine/di/Injection.h"
#include "engine/di/Lifecycle.h"

#include <boost/describe/class.hpp>

#include <string>
#include <vector>

namespace engine {
class Container;
class GameObject;
}  // namespace engine

namespace core {
class IAnalyticsEventsSender;
class IGameModeTrackerService;
class IUpgradesEvents;
class IUpgradesService;
class Upgrade;
}  // namespace core

namespace game {

class UpgradesViewConfig;

/// The upgrades sorted for display: by their view data's `Order`, equal orders in configuration
/// order. Throws `std::out_of_range` for an upgrade without view data.
std::vector<core::Upgrade*> SortedForDisplay(std::vector<core::Upgrade*> upgrades,
                                             const UpgradesViewConfig& views);

/// The menu's upgrade screen: a row per upgrade of the campaign, buying permanent levels.
class PermanentUpgradesPopupView final : public core::Popup,
                                         public engine::Injectable<PermanentUpgradesPopupView> {
public:
    void Construct(engine::Container& container);
    core::PopupName GetPopupName() const override { return core::PopupName::PermanentUpgrades; }
    /// Builds one row per upgrade, in the order given.
    void Initialize(const std::vector<core::Upgrade*>& allUpgrades);

private:
    engine::Container* _container = nullptr;
    engine::Handle<engine::GameObject> _rowsParent;
    std::string _rowTemplate = "PermanentUpgradeView";

    BOOST_DESCRIBE_CLASS(PermanentUpgradesPopupView, (core::Popup), (), (), (_rowsParent, _rowTemplate))
};

class PermanentUpgradesPopupPresenter final : public core::PopupPresenter<PermanentUpgradesPopupView> {
public:
    PermanentUpgradesPopupPresenter(core::IUpgradesService& upgrades, UpgradesViewConfig& views);
    void Init() override;
    void Dispose() override {}

private:
    core::IUpgradesService& _upgrades;
    UpgradesViewConfig& _views;
};

/// Reports upgrade milestones while the menu lives: every change whose permanent level is 0 or a
/// multiple of 10 sends "upgrade".
class UpgradesAnalyticsController final : public engine::IInitializable, public engine::IDisposable {
public:
    UpgradesAnalyticsController(core::IUpgradesEvents& events, core::IAnalyticsEventsSender& analytics,
                                core::IGameModeTrackerService& gameMode);
    void Initialize() override;
    void Dispose() override { _subscription.Dispose(); }

private:
    core::IUpgradesEvents& _events;
    core::IAnalyticsEventsSender& _analytics;
    core::IGameModeTrackerService& _gameMode;
    engine::Disposable _subscription;

    BOOST_DESCRIBE_CLASS(UpgradesAnalyticsController, (engine::IInitializable, engine::IDisposable), (), (),
                         ())
};

}  // namespace game
