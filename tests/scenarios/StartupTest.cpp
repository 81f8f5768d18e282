#include "GameSession.h"

#include "core/DiExtensions/AppStateHandler.h"
#include "core/Haptics/HapticsService.h"
#include "core/SceneManagement/GameSceneHelper.h"
#include "engine/base/Log.h"
#include "engine/di/Context.h"
#include "engine/host/Preferences.h"

#include <gtest/gtest.h>

#include <fstream>
#include <vector>

namespace {

using scenarios::DataFolder;
using scenarios::GameSession;

std::vector<nlohmann::json> AnalyticsLines(const std::filesystem::path& folder) {
    std::vector<nlohmann::json> lines;
    std::ifstream file(folder / "services" / "analytics.jsonl");
    for (std::string line; std::getline(file, line);) lines.push_back(nlohmann::json::parse(line));
    return lines;
}

TEST(Startup, AsksForConsentOnceThenGoesStraightToTheMenu) {
    DataFolder folder;
    {
        GameSession game(folder.path);
        auto state = game.Must("wait 1");
        state = game.Must("state");
        EXPECT_EQ(state["scene"], "Entry");
        EXPECT_EQ(state["popups"], nlohmann::json::array({"AnalyticsConsent"}));
        game.Must("wait 5");
        EXPECT_EQ(game.Must("state")["scene"], "Entry") << "start-up waits for the answer, however long";
        EXPECT_TRUE(AnalyticsLines(folder.path).empty()) << "nothing is recorded before consent";

        game.Must("tap AnalyticsConsentPopupView._acceptButton");
        game.Must("wait 2");
        state = game.Must("state");
        EXPECT_EQ(state["scene"], "Menu");
        EXPECT_EQ(state["popups"], nlohmann::json::array({"MainMenu"})) << "the first menu opens on Home";
        EXPECT_EQ(state["errors"], 0);
        EXPECT_EQ(game.Application().Preferences().GetInt("AnalyticsConsent"), 1);
    }
    const auto lines = AnalyticsLines(folder.path);
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines[lines.size() - 2],
              nlohmann::json::parse(R"({"event":"scene_opened","parameters":{"name":"Menu"}})"));
    EXPECT_EQ(lines.back(),
              nlohmann::json::parse(R"({"event":"popup_opened","parameters":{"name":"MainMenuPopupView"}})"));

    GameSession again(folder.path);
    again.Must("wait 2");
    auto state = again.Must("state");
    EXPECT_EQ(state["scene"], "Menu") << "a stored consent asks nothing";
    EXPECT_EQ(state["errors"], 0);
}

TEST(Startup, AStoredRefusalStartsNothingAndRecordsNothing) {
    DataFolder folder;
    engine::Preferences(folder.path).SetInt("AnalyticsConsent", 0);
    {
        GameSession game(folder.path);
        game.Must("wait 2");
        auto state = game.Must("state");
        EXPECT_EQ(state["scene"], "Menu");
        EXPECT_EQ(state["popups"], nlohmann::json::array({"MainMenu"}));
        EXPECT_TRUE(AnalyticsLines(folder.path).empty());
        EXPECT_TRUE(core::HapticsHelper::GetHaptics()) << "the entry start hands its haptics to the facade";
    }
    EXPECT_FALSE(core::HapticsHelper::GetHaptics()) << "and takes them back when it goes";
}

TEST(Startup, SceneChangesAndRestartsLeaveNothingBehind) {
    DataFolder folder;
    engine::Preferences(folder.path).SetInt("AnalyticsConsent", 1);
    GameSession game(folder.path);
    game.Must("wait 2");
    auto& world = game.Application().World();
    auto countObjects = [&] {
        std::size_t count = 0;
        for (auto* scene : world.Scenes())
            for (auto* root : scene->Roots()) root->VisitDepthFirst(true, [&](const auto&) { ++count; });
        return count;
    };
    auto* project = engine::ProjectContext::Find(world);
    ASSERT_NE(project, nullptr);
    auto& appState = project->Container().Resolve<core::IAppStateHandler>();

    std::size_t baseline = 0;
    for (int round = 0; round < 20; ++round) {
        for (const char* scene : {"Game", "Menu"}) {
            core::GameSceneHelper::ChangeSceneAsync(scene, 0.25f, false);
            game.Must("wait 1");
            ASSERT_EQ(game.Must("state")["scene"], scene);
        }
        if (round % 2 == 1) {
            appState.OnAppRestart();
            core::GameSceneHelper::ReloadGame("Entry");
            game.Must("wait 2");
            ASSERT_EQ(game.Must("state")["scene"], "Menu") << "after restart " << round;
        }
        if (round == 1) baseline = countObjects();
    }
    EXPECT_EQ(countObjects(), baseline) << "the number of live objects does not grow";
    EXPECT_EQ(game.Must("state")["errors"], 0);
}

}  // namespace
