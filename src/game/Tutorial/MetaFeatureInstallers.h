#pragma once

// The installers that bring the start tutorial and the meta popups into a scene.

#include "core/Popups/PopupLoader.h"
#include "engine/di/Context.h"

#include <boost/describe/class.hpp>

namespace game {

/// Brings the whole tutorial into the scene it is installed in: the service that shows it after
/// each scene change, the overlays, the pages' events and the feature-unlock popup's service. The
/// saved record and the running flag come from the entry context.
class MainMenuTutorialInstaller final : public engine::InstallerComponent {
public:
    void Install(engine::Container& container) override;

    BOOST_DESCRIBE_CLASS(MainMenuTutorialInstaller, (engine::InstallerComponent), (), (), ())
};

/// The popups of the meta-game features of the menu (rate-us, the feature unlock, the reminders
/// question, the generic confirmation, the test prompt and the reward screens), registered in the
/// menu's popup registry.
class MetaPopupRegistrations final : public core::IPopupRegistrations {
public:
    void RegisterPopups(core::PopupLoader& loader) const override;

    BOOST_DESCRIBE_CLASS(MetaPopupRegistrations, (core::IPopupRegistrations), (), (), ())
};

class MetaPopupsInstaller final : public engine::InstallerComponent {
public:
    void Install(engine::Container& container) override;

    BOOST_DESCRIBE_CLASS(MetaPopupsInstaller, (engine::InstallerComponent), (), (), ())
};

}  // namespace game
