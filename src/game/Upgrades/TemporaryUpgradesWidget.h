#pragma once

// The run's temporary upgrades and the badge that says one is affordable.

#include "engine/di/Injection.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

#include <boost/describe/class.hpp>

#include <string>
#include <vector>

namespace engine {
class Container;
class GameObject;
}  // namespace engine

namespace core {
class IPlayerWalletEvents;
class IPlayerWalletService;
class IUpgradesEvents;
class IUpgradesService;
}  // namespace core

namespace game {

class TemporaryUpgradeView;
class UpgradesViewConfig;

/// The run's upgrade panel: one row per upgrade of the campaign, buying temporary levels. A
/// change of the coins redraws the rows' buttons; other currencies leave them alone.
class TemporaryUpgradesWidget final : public engine::Component,
                                      public engine::Injectable<TemporaryUpgradesWidget> {
public:
    void Construct(engine::Container& container, core::IUpgradesService& upgrades,
                   core::IPlayerWalletEvents& walletEvents, UpgradesViewConfig& views);
    const std::vector<TemporaryUpgradeView*>& Rows() const { return _rows; }

protected:
    void Start() override;

private:
    void Refresh();

    engine::Container* _container = nullptr;
    core::IUpgradesService* _upgrades = nullptr;
    core::IPlayerWalletEvents* _walletEvents = nullptr;
    UpgradesViewConfig* _views = nullptr;
    std::vector<TemporaryUpgradeView*> _rows;  // children of this object, so they end with it
    engine::Handle<engine::GameObject> _rowsParent;
    std::string _rowTemplate = "TemporaryUpgradeView";

    BOOST_DESCRIBE_CLASS(TemporaryUpgradesWidget, (), (), (), (_rowsParent, _rowTemplate))
};

/// A badge lit while some upgrade has a next level the player can afford, on the temporary or
/// the permanent track. An upgrade at the maximum of that track does not count.
class UpgradesNotificationIcon final : public engine::Component,
                                       public engine::Injectable<UpgradesNotificationIcon> {
public:
    void Construct(core::IUpgradesEvents& upgradeEvents, core::IPlayerWalletEvents& walletEvents,
                   core::IUpgradesService& upgrades, core::IPlayerWalletService& wallet);
    void UpdateBadge();

protected:
    void Start() override { UpdateBadge(); }

private:
    core::IUpgradesService* _upgrades = nullptr;
    core::IPlayerWalletService* _wallet = nullptr;
    engine::Handle<engine::GameObject> _badge;
    bool _isTemporary = false;

    BOOST_DESCRIBE_CLASS(UpgradesNotificationIcon, (), (), (), (_badge, _isTemporary))
};

}  // namespace game
