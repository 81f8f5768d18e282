#include "GameSession.h"

#include "core/SceneManagement/GameSceneHelper.h"
#include "engine/host/Preferences.h"

#include <gtest/gtest.h>

namespace {

using scenarios::DataFolder;
using scenarios::GameSession;

TEST(Run, AStartedRunBuildsItsWorldAndRunsWithoutErrors) {
    DataFolder folder;
    engine::Preferences(folder.path).SetInt("AnalyticsConsent", 1);
    GameSession game(folder.path);
    game.Must("wait 2");
    core::GameSceneHelper::ChangeSceneAsync("Game", 0.25f, false);
    game.Must("wait 3");
    auto state = game.Must("state");
    EXPECT_EQ(state["scene"], "Game");
    EXPECT_EQ(state["errors"], 0);
    const auto shot = (folder.path / "run.png").string();
    game.Must("shot " + shot);
    if (const char* keep = std::getenv("RAILHEAD_KEEP_SHOTS"))
        std::filesystem::copy_file(shot, std::string(keep) + "/run.png",
                                   std::filesystem::copy_options::overwrite_existing);
}

}  // namespace
