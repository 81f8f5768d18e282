/*
 * Drives the input blocker through a simulated frame loop and judges it by what a user would
 * notice: whether a tap still reaches a button, and which of the blocker's two objects are active.
 * Each test pushes tasks backed by completion sources, so the test decides in which frame the work
 * ends. Nothing moves by itself: time, input and the blocker advance only when `Frame` is called,
 * so waits are counted in frames of 1/60 s.
 */
#include "core/InputBlocker/BlockerService.h"
#include "engine/assets/Assets.h"
#include "engine/base/Input.h"
#include "engine/scene/World.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Interface.h"
#include "engine/ui/RectTransform.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

struct Blocker : testing::Test {
    // Members are built in the order they are declared, and the world, the interface and the
    // blocker each take something declared above them, so this order has to stay.
    std::shared_ptr<engine::SimulatedWallClock> wall = std::make_shared<engine::SimulatedWallClock>(0);
    engine::World world{wall, 1};
    engine::Tweens tweens{world};
    engine::Input input;
    engine::ui::Interface ui{world, input};
    std::unique_ptr<engine::Assets> assets = engine::Assets::FromFolders({RAILHEAD_SOURCE_ASSETS});
    engine::Scene& scene = world.CreateScene("Entry");
    engine::GameObject& screen = scene.CreateObject("Screen");
    engine::ui::Button* button = nullptr;
    int clicks = 0;
    core::BlockerService& blocker =
        *assets->Instantiate("ui/InputBlocker", scene).GetComponent<core::BlockerService>();
    engine::Lifetime owner;

    Blocker() {
        screen.AddComponent<engine::ui::Canvas>();
        auto& rect = engine::ui::CreateElement(screen, "Play");
        rect.Place({0.5f, 0.5f}, {300, 100});
        rect.Owner().AddComponent<engine::ui::Image>();
        button = &rect.Owner().AddComponent<engine::ui::Button>();
        owner.Add(button->OnClick().Subscribe([this] { ++clicks; }));
        Frame();
    }
    // Both the wall clock and the world get the same step, so a wait measured on either has the
    // same length. The input frame is closed last, after the world has had its chance to see the
    // press or release made before the call.
    void Frame(double seconds = 1.0 / 60.0) {
        wall->Advance(seconds);
        world.Frame(seconds);
        input.EndFrame();
    }
    /// Presses and releases in the middle of the screen, where the button is.
    void Tap() {
        // Press and release get a frame each, so one tap costs two frames of any wait that is
        // being measured.
        input.PressPointer({270, 480});
        Frame();
        input.ReleasePointer({270, 480});
        Frame();
    }
    bool Overlay() { return blocker.Owner().FindChild("Blocker")->ActiveSelf(); }
    bool Spinner() { return blocker.Owner().FindByPath("Blocker/Graphics")->ActiveSelf(); }
};

TEST_F(Blocker, AQuickTaskStopsTapsWithoutShowingTheSpinner) {
    Tap();
    ASSERT_EQ(clicks, 1);
    engine::CompletionSource<> work;
    blocker.PushBlockingTask(work.Task());
    Frame();
    EXPECT_TRUE(Overlay());
    Tap();
    EXPECT_EQ(clicks, 1) << "the tap was taken by the overlay";
    for (int i = 0; i < 6; ++i) Frame();  // about 170 ms in all
    EXPECT_FALSE(Spinner());
    work.SetResult();
    Frame();
    EXPECT_FALSE(Overlay());
    Tap();
    EXPECT_EQ(clicks, 2);
}

TEST_F(Blocker, ASlowTaskShowsTheTurningSpinnerAndAFailureEndsTheBlockToo) {
    engine::CompletionSource<> work;
    auto awaited = core::BlockerHelper::WithBlocker(work.Task(), blocker);
    Frame();
    // Taken before the wait, because the turning is proved only by comparing two rotations.
    const auto before = blocker.Owner().FindByPath("Blocker/Graphics/Spinner")->Transform().LocalRotation();
    // With the frame above this makes 16 frames, about 267 ms since the push.
    for (int i = 0; i < 15; ++i) Frame();
    EXPECT_TRUE(Spinner());
    EXPECT_NE(blocker.Owner().FindByPath("Blocker/Graphics/Spinner")->Transform().LocalRotation(), before);
    work.SetFailure(std::make_exception_ptr(std::runtime_error("no network")));
    Frame();
    EXPECT_FALSE(Overlay());
    EXPECT_FALSE(Spinner());
    EXPECT_EQ(awaited.Status(), engine::TaskStatus::Failed) << "the caller's task is given back unchanged";
    static_cast<void>(awaited.Failure());
}

TEST_F(Blocker, TheNewestTaskIsWatchedFirstAndAnOldOneShowsItsSpinnerAtOnce) {
    engine::CompletionSource<> older, newer;
    blocker.PushBlockingTask(older.Task());
    blocker.PushBlockingTask(newer.Task());
    Frame();
    // Ending the older task must not lift the overlay, as the newer one is still open.
    older.SetResult();  // the older one ends first, but the newer one is watched
    for (int i = 0; i < 15; ++i) Frame();
    EXPECT_TRUE(Overlay());

    engine::CompletionSource<> stale;
    blocker.PushBlockingTask(stale.Task());
    for (int i = 0; i < 15; ++i) Frame();  // waits behind the newer one for 250 ms
    newer.SetResult();
    Frame();
    EXPECT_FALSE(Overlay()) << "one frame without the overlay between two tasks";
    Frame();
    EXPECT_TRUE(Overlay());
    // By now 18 frames, or 300 ms, have passed since `stale` was pushed, but the overlay has been
    // back for only two of them. The spinner can show here only because the wait is counted from
    // the push.
    Frame();
    EXPECT_TRUE(Spinner()) << "it has waited long enough already";
    stale.SetResult();
    Frame();
    EXPECT_FALSE(Overlay());
}

TEST_F(Blocker, ATaskDoneWhenPushedBlocksForOneFrame) {
    // A default-made task has nothing left to wait for. The overlay still comes up, and the end is
    // noticed one frame later.
    blocker.PushBlockingTask(engine::SharedTask<>());
    Frame();
    EXPECT_TRUE(Overlay());
    Frame();
    EXPECT_FALSE(Overlay());
    EXPECT_FALSE(Spinner());
}

}  // namespace
