/*
 * Owns the one subject through which upgrade changes travel; it is handed out by reference, so
 * publisher and subscribers meet on the same object.
 */
#pragma once

// The hub that carries upgrade changes.

#include "core/Upgrades/IUpgradesService.h"

#include <boost/describe/class.hpp>

namespace core {

class UpgradesEvents final : public IUpgradesEvents {
public:
    engine::Subject<UpgradeChangedEvent>& OnUpgradeChanged() override { return _onUpgradeChanged; }

private:
    engine::Subject<UpgradeChangedEvent> _onUpgradeChanged;

    BOOST_DESCRIBE_CLASS(UpgradesEvents, (IUpgradesEvents), (), (), ())
};

}  // namespace core
