#pragma once

#include "engine/di/Context.h"

#include <boost/describe.hpp>

namespace game {

/// Fills the menu scene's context.
class MainMenuInstaller final : public engine::InstallerComponent {
public:
    void Install(engine::Container& container) override;

    BOOST_DESCRIBE_CLASS(MainMenuInstaller, (engine::InstallerComponent), (), (), ())
};

/// Fills the game scene's context: a run's stats, progression, world and screens.
class CampaignModeInstaller final : public engine::InstallerComponent {
public:
    void Install(engine::Container& container) override;

    BOOST_DESCRIBE_CLASS(CampaignModeInstaller, (engine::InstallerComponent), (), (), ())
};

}  // namespace game
