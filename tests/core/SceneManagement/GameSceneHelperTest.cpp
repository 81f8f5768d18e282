/*
 * Drives scene changes through the static GameSceneHelper on a simulated world, then checks which
 * scenes stay loaded and which events came in which order. The fixture gathers three streams into
 * one list and starts every test from a reload to Entry. Changes advance with the world's frames,
 * so a test calls RunFor between a request and its checks.
 */
#include "core/SceneManagement/GameSceneHelper.h"

#include "engine/scene/World.h"
#include "engine/tasks/Time.h"

#include <gtest/gtest.h>

namespace {

using core::GameSceneHelper;

struct SceneChange : testing::Test {
    engine::World world{std::make_shared<engine::SimulatedWallClock>(0), 1};
    engine::Time time{world};
    std::vector<std::string> events;
    engine::Lifetime lifetime;

    // The order counts: the helper gets its world first, and the subscriptions come before the
    // reload so that its finish event is recorded.
    void SetUp() override {
        GameSceneHelper::Use(world, time);
        world.SetSceneBuilder([](engine::Scene& scene) { scene.CreateObject(scene.Name() + "Root"); });
        GameSceneHelper::GetOnSceneChangeFinish().Subscribe(
            lifetime, [this](const core::SceneChangeEvent& e) { events.push_back("finish " + e.SceneName); });
        GameSceneHelper::OnSceneChangedAsyncStart().Subscribe(lifetime,
                                                              [this](auto&) { events.push_back("start"); });
        GameSceneHelper::OnSceneChangedAsyncFinish().Subscribe(lifetime,
                                                               [this](auto&) { events.push_back("done"); });
        GameSceneHelper::ReloadGame("Entry");
        world.Frame(0.02);
    }
    // The helper is static and outlives the fixture, so Reset runs while the world and time given
    // to Use still exist.
    void TearDown() override {
        lifetime.End();
        GameSceneHelper::Reset();
    }
    // Rounding in the sum of 0.02 steps may add a frame, so the checks keep clear of exact limits.
    void RunFor(double seconds) {
        for (double t = 0; t < seconds; t += 0.02) world.Frame(0.02);
    }
};

TEST_F(SceneChange, ReloadRaisesOnlyTheFinishStream) {
    EXPECT_EQ(events, (std::vector<std::string>{"finish Entry"}));
    EXPECT_EQ(world.ActiveScene()->Name(), "Entry");
}

TEST_F(SceneChange, WaitsTheMinimumGameTimeAndKeepsOrUnloadsThePreviousScene) {
    GameSceneHelper::ChangeSceneAsync("Menu", 0.25f, true);
    RunFor(0.1);
    EXPECT_EQ(world.FindScene("Menu"), nullptr) << "the load waits out its minimum time";
    // Together with the first 0.1 s this makes 0.4 s, well past the minimum of 0.25 s.
    RunFor(0.3);
    ASSERT_NE(world.FindScene("Menu"), nullptr);
    EXPECT_NE(world.FindScene("Entry"), nullptr) << "kept";
    EXPECT_EQ(world.ActiveScene()->Name(), "Menu");
    EXPECT_EQ(GameSceneHelper::PreviousSceneName(), "Entry");

    // With false as the last argument, the scene active at the time of the call, Menu, is
    // unloaded.
    GameSceneHelper::ChangeSceneAsync("Game", 0.0f, false);
    RunFor(0.1);
    EXPECT_EQ(world.FindScene("Menu"), nullptr) << "the active scene went";
    EXPECT_EQ(world.ActiveScene()->Name(), "Game");
    EXPECT_EQ(GameSceneHelper::PreviousSceneName(), "Menu");
    EXPECT_EQ(events, (std::vector<std::string>{"finish Entry", "start", "finish Menu", "done", "start",
                                                "finish Game", "done"}));
}

TEST_F(SceneChange, APausedGameHoldsTheChange) {
    // The minimum time runs on scaled game time: at scale 0 a whole second of frames adds nothing
    // to the 0.25 s.
    world.Clock().SetTimeScale(0);
    GameSceneHelper::ChangeSceneAsync("Menu", 0.25f, true);
    RunFor(1.0);
    EXPECT_EQ(world.FindScene("Menu"), nullptr);
    world.Clock().SetTimeScale(1);
    RunFor(0.4);
    EXPECT_NE(world.FindScene("Menu"), nullptr);
}

}  // namespace
