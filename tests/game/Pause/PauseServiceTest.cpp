/*
 * Checks the pause service, which holds one pause flag, sets the world's time scale and announces
 * changes. A pause can be set at once or reached through an animation, and the two animations
 * differ in when the flag changes: slowing down sets it at the end, speeding up clears it at the
 * start. Tests call the service, run frames of a sixtieth of a second and compare the scale, the
 * flag and the announcements.
 */
#include "engine/scene/World.h"
#include "engine/tween/Tweens.h"
#include "game/Pause/PauseService.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct PauseFixture : testing::Test {
    engine::World world{std::make_shared<engine::SimulatedWallClock>(0), 1};
    engine::Tweens tweens{world};
    game::PauseEvents events;
    game::PauseService pause{world, tweens, events};
    std::vector<bool> announced;
    // Declared last so that it is destroyed first, ending the subscription before the list it
    // writes to is gone.
    engine::Disposable listening =
        events.OnPause().Subscribe([this](bool paused) { announced.push_back(paused); });

    double Scale() { return world.Clock().TimeScale(); }
    void Run(double seconds) {
        // Adding a half before the cut rounds to the nearest whole frame, so a product just below
        // a whole number loses no frame. Run(0.25) gives 15 frames.
        for (int i = 0; i < static_cast<int>(seconds * 60.0 + 0.5); ++i) world.Frame(1.0 / 60);
    }
};

TEST_F(PauseFixture, OneFlagNotACountTheLastCallWins) {
    pause.PauseGame(true);
    pause.PauseGame(true);
    EXPECT_EQ(Scale(), 0.0);
    // One release undoes two pauses. Repeated calls are not filtered, so listeners hear true
    // twice.
    pause.PauseGame(false);
    EXPECT_FALSE(pause.IsGamePaused());
    EXPECT_EQ(Scale(), 1.0);
    EXPECT_EQ(announced, (std::vector<bool>{true, true, false}));
}

TEST_F(PauseFixture, AnimatingToAPauseSlowsOnUnscaledTimeThenStops) {
    bool completed = false;
    pause.AnimateToPause([&] { completed = true; });
    Run(0.5);
    EXPECT_GT(Scale(), 0.1);
    EXPECT_LT(Scale(), 1.0);
    EXPECT_FALSE(pause.IsGamePaused());
    // Brings the total to 1.1 s of unscaled time. An animation on game time would stretch as it
    // slowed the clock and would not be finished yet.
    Run(0.6);
    EXPECT_TRUE(completed);
    EXPECT_EQ(Scale(), 0.0);  // not the 0.1 it slowed to
    EXPECT_TRUE(pause.IsGamePaused());
    EXPECT_EQ(announced, (std::vector<bool>{true}));
}

TEST_F(PauseFixture, AnimatingOutAnnouncesTheEndAtOnceAndReachesFullSpeedInHalfASecond) {
    pause.PauseGame(true);
    bool completed = false;
    pause.AnimateOutPause([&] { completed = true; });
    EXPECT_FALSE(pause.IsGamePaused());
    EXPECT_EQ(announced.back(), false);
    Run(0.25);
    EXPECT_GT(Scale(), 0.0);
    EXPECT_LT(Scale(), 1.0);
    // Makes 0.55 s in total, just past the half second that the animation takes.
    Run(0.3);
    EXPECT_TRUE(completed);
    EXPECT_DOUBLE_EQ(Scale(), 1.0);
}

TEST_F(PauseFixture, TheEndOfTheRunLetsTimeRunAgain) {
    pause.AnimateToPause();
    Run(1.5);
    ASSERT_EQ(Scale(), 0.0);
    // Leaves a paused world running, because the clock belongs to the world and outlives the
    // service.
    pause.Dispose();
    EXPECT_EQ(Scale(), 1.0);
    EXPECT_FALSE(pause.IsGamePaused());
}

TEST_F(PauseFixture, APauseGivenDuringAnAnimationHolds) {
    pause.AnimateOutPause();
    Run(0.1);
    pause.PauseGame(true);
    // Twice as long as the animation takes, so one that was still alive would have brought the
    // scale back to 1 by now.
    Run(1.0);
    EXPECT_EQ(Scale(), 0.0);
}

}  // namespace
