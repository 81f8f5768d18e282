/*
 * Checks state playback, blending and timing of the animator by measuring the pose of a small
 * object tree. Worker builds a body with an arm and one layer of four states whose simple clips
 * make each expected angle easy to calculate. Tests call Advance to move the animation by an exact
 * time, or World::Frame to see that it follows the game clock.
 */
#include "engine/anim/Animator.h"
#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/scene/World.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using namespace engine;

// The keys are in degrees and turn about x alone, so the total angle of the resulting rotation
// equals the interpolated key value.
AnimationTrack Swing(float from, float to, float seconds) {
    return {.path = "Body/Arm",
            .property = AnimatedProperty::Rotation,
            .keys = {{0.0f, {from, 0, 0}}, {seconds, {to, 0, 0}}}};
}

// A worker: idles with the arm down, swings the pick when mining, bobs when walking.
struct Worker {
    World world{std::make_shared<SimulatedWallClock>(0), 1};
    GameObject& root = world.CreateScene("Main").CreateObject("Worker");
    GameObject& arm = root.AddChild("Body").AddChild("Arm");
    Animator& animator = root.AddComponent<Animator>();

    Worker() {
        AnimatorLayer layer;
        layer.defaultState = "Idle";
        // Walk stands first although Idle is the default, so a start in Idle shows that the
        // default is found by name and not by position.
        layer.states.push_back(
            {.name = "Walk",
             .clip = {.tracks = {{.path = "Body", .keys = {{0, {0, 0, 0}}, {0.5f, {0, 0.2f, 0}}}}}}});
        layer.states.push_back({.name = "Idle", .clip = {.length = 1, .tracks = {Swing(0, 0, 1)}}});
        layer.states.push_back({.name = "Mine", .clip = {.tracks = {Swing(0, 90, 1)}}, .speed = 2});
        layer.states.push_back({.name = "Fall", .clip = {.loop = false, .tracks = {Swing(0, 40, 0.5f)}}});
        animator.layers.push_back(layer);
    }
    float ArmAngle() const { return glm::degrees(glm::angle(arm.Transform().LocalRotation())); }
};

TEST(Animator, PlaysStatesLookedUpByTheHashOfTheirName) {
    Worker worker;
    EXPECT_TRUE(worker.animator.GetCurrentStateInfo(0).IsName("Idle"));

    worker.animator.Play(Animator::StringToHash("Mine"));
    auto info = worker.animator.GetCurrentStateInfo(0);
    EXPECT_EQ(info.shortNameHash, Animator::StringToHash("Mine"));
    EXPECT_FLOAT_EQ(info.length, 0.5f);  // a one-second clip at twice the speed
    EXPECT_TRUE(info.loop);

    worker.animator.Advance(0.25f);
    // 0.25 seconds at speed 2 is 0.5 seconds into the clip, half of the swing from 0 to 90.
    EXPECT_NEAR(worker.ArmAngle(), 45.0f, 0.01f);
    EXPECT_NEAR(worker.animator.GetCurrentStateInfo(0).normalizedTime, 0.5f, 1e-4f);

    // A clip that does not loop holds its last pose.
    worker.animator.Play("Fall");
    worker.animator.Advance(3.0f);
    EXPECT_NEAR(worker.ArmAngle(), 40.0f, 0.01f);
}

TEST(Animator, CrossFadeBlendsFromTheOldPoseIntoTheNew) {
    Worker worker;
    worker.animator.Play("Mine");
    worker.animator.Advance(0.25f);  // arm at 45
    worker.animator.CrossFade(Animator::StringToHash("Idle"), 0.2f);
    EXPECT_TRUE(worker.animator.GetCurrentStateInfo(0).IsName("Idle"));
    EXPECT_TRUE(worker.animator.IsInTransition(0));

    worker.animator.Advance(0.1f);  // mine went on to 63 degrees, idle holds 0; half way between
    // The outgoing state keeps playing during the fade: 0.35 seconds at speed 2 is 0.7 of the
    // clip, or 63 degrees. A frozen old pose would give 22.5 here instead of 31.5.
    EXPECT_NEAR(worker.ArmAngle(), 31.5f, 0.1f);
    worker.animator.Advance(0.1f);
    EXPECT_FALSE(worker.animator.IsInTransition(0));
    EXPECT_NEAR(worker.ArmAngle(), 0.0f, 0.01f);

    // What only one state moves fades from its rest pose: walking lifts the body out of idle.
    worker.animator.CrossFade("Walk", 0.5f);
    worker.animator.Advance(0.25f);
    // Half way through its clip Walk lifts the body by 0.1, and half way through the fade half of
    // that counts.
    EXPECT_NEAR(worker.root.FindChild("Body")->Transform().LocalPosition().y, 0.05f, 1e-3f);
}

TEST(Animator, AnUnknownStateIsAnErrorThatChangesNothing) {
    Worker worker;
    worker.animator.Play("Mine");
    std::size_t errors = log::ErrorCount();
    worker.animator.CrossFade("Dance", 0.1f);
    // The state exists, but there is just one layer, so index 3 is the second error.
    worker.animator.Play("Mine", 3);
    EXPECT_EQ(log::ErrorCount(), errors + 2);
    EXPECT_TRUE(worker.animator.GetCurrentStateInfo(0).IsName("Mine"));
    EXPECT_FALSE(worker.animator.HasState(Animator::StringToHash("Dance")));
}

TEST(Animator, RunsOnGameTime) {
    Worker worker;
    worker.animator.Play("Mine");
    worker.world.Frame(0.1);
    float moved = worker.ArmAngle();
    EXPECT_GT(moved, 1.0f);
    worker.world.Clock().SetTimeScale(0);
    worker.world.Frame(0.1);
    EXPECT_FLOAT_EQ(worker.ArmAngle(), moved);
}

}  // namespace
