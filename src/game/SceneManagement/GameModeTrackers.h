#pragma once

// The game-mode names of the menu and the game scenes.

#include "core/SceneManagement/GameSceneHelper.h"

#include <boost/describe.hpp>

namespace game {

/// The game scene's answer to which mode is played.
class CampaignModeTrackerService final : public core::IGameModeTrackerService {
public:
    static constexpr const char* CurrentGameMode = "campaignmode";
    std::string GetCurrentGameMode() const override { return CurrentGameMode; }

    BOOST_DESCRIBE_CLASS(CampaignModeTrackerService, (core::IGameModeTrackerService), (), (), ())
};

/// The menu scene's answer.
class MenuModeTrackerService final : public core::IGameModeTrackerService {
public:
    static constexpr const char* CurrentGameMode = "menumode";
    std::string GetCurrentGameMode() const override { return CurrentGameMode; }

    BOOST_DESCRIBE_CLASS(MenuModeTrackerService, (core::IGameModeTrackerService), (), (), ())
};

}  // namespace game
