/*
 * Plays lists of feedback steps on a button in a simulated world and checks its transform and the
 * number of completions reported. A test fills the player's step list, through Add or from YAML,
 * and those that play it then step frames of 0.05 s. The state at a given frame can be worked out
 * from the step durations before it.
 */
#include "engine/assets/Registry.h"
#include "engine/scene/World.h"
#include "engine/tween/FeedbackPlayer.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using engine::FeedbackPlayer;

struct FeedbackFixture : testing::Test {
    engine::World world{std::make_shared<engine::SimulatedWallClock>(0), 1};
    engine::GameObject& button = world.CreateScene("Menu").CreateObject("Button");
    FeedbackPlayer& player = button.AddComponent<FeedbackPlayer>();
    int completions = 0;
    // Declared last, so it is destroyed before the counter that its callback changes.
    engine::Disposable completed = player.OnCompleted().Subscribe([this] { ++completions; });

    template <typename Step>
    Step& Add() {
        player.Steps().push_back(std::make_unique<Step>());
        // The player owns the step on the heap, so the returned reference stays valid when later
        // steps make the vector grow.
        return static_cast<Step&>(*player.Steps().back());
    }
    void Frames(int count, double seconds = 0.05) {
        for (int i = 0; i < count; ++i) world.Frame(seconds);
    }
};

TEST_F(FeedbackFixture, PlaysStepsInTurnAndReportsCompletion) {
    auto& punch = Add<engine::ScalePunchStep>();
    punch.duration = 0.2f;
    punch.vibrato = 1;
    Add<engine::DelayStep>().seconds = 0.2f;
    auto& grow = Add<engine::ScaleToStep>();
    grow.scale = {2, 2, 2};
    grow.duration = 0.2f;
    auto& shake = Add<engine::RotationShakeStep>();
    shake.withPrevious = true;
    shake.duration = 0.2f;
    Frames(1);
    // The punch runs to 0.2 s and the pause to 0.4 s; then growth and shake run together to 0.6 s
    // because of withPrevious. The checks fall at 0.1, 0.4 and 0.65 s.
    player.Play();
    Frames(2);
    EXPECT_NE(button.Transform().LocalScale().x, 1.0f);  // punching
    Frames(6);
    EXPECT_FLOAT_EQ(button.Transform().LocalScale().x, 1.0f);  // punch over, waiting
    EXPECT_EQ(completions, 0);
    Frames(5);
    EXPECT_FLOAT_EQ(button.Transform().LocalScale().x, 2.0f);
    EXPECT_NEAR(glm::angle(button.Transform().LocalRotation()), 0.0f, 1e-4f);  // the shake ends at rest
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(player.IsPlaying());
}

TEST_F(FeedbackFixture, PressingAgainMidPunchDoesNotGrowTheButton) {
    auto& punch = Add<engine::ScalePunchStep>();
    punch.duration = 0.3f;
    punch.vibrato = 1;  // one swing out: mid-way the button is larger than at rest
    Frames(1);
    for (int press = 0; press < 5; ++press) {
        player.Play();
        // Three frames are 0.15 s, half the punch, so the next Play interrupts an enlarged button.
        // If a run took the current scale as its rest size, the final scale would end above 1.
        Frames(3);
        EXPECT_GT(button.Transform().LocalScale().x, 1.0f);
    }
    Frames(10);
    EXPECT_FLOAT_EQ(button.Transform().LocalScale().x, 1.0f);
    EXPECT_EQ(completions, 1);  // the interrupted runs were not reported
}

TEST_F(FeedbackFixture, UnscaledPlayersRunWhilePausedAndStepsFindTheirTargets) {
    auto& icon = button.AddChild("Icon");
    auto& move = Add<engine::MoveByStep>();
    move.target = "Icon";
    move.offset = {0, 1, 0};
    move.duration = 0.2f;
    auto& missing = Add<engine::ScaleToStep>();
    // No object has this name; the step must not keep the run from completing.
    missing.target = "Nothing";
    player.SetUnscaledTime(true);
    world.Clock().SetTimeScale(0);
    Frames(1);
    player.Play();
    Frames(6);
    EXPECT_FLOAT_EQ(icon.Transform().LocalPosition().y, 1.0f);
    EXPECT_EQ(completions, 1);
}

TEST_F(FeedbackFixture, AnObjectDestroyedMidRunStopsItsFeedbackQuietly) {
    auto& punch = Add<engine::ScalePunchStep>();
    punch.duration = 1.0f;
    Frames(1);
    player.Play();
    Frames(3);
    // The 1 s punch is cut at 0.15 s, and the 1.5 s that follow would be enough to finish it. From
    // here on only the counter is read, since button and player refer to destroyed objects.
    button.Destroy();
    Frames(30);
    EXPECT_EQ(completions, 0);
}

TEST_F(FeedbackFixture, ReadsItsStepsFromData) {
    const auto fields = engine::assets::ParseYaml(R"(
_unscaledTime: true
_steps:
  - {type: ScalePunchStep, duration: 0.2, strength: [0.3, 0.3, 0]}
  - {type: DelayStep, seconds: 0.5}
  - {type: MoveByStep, withPrevious: true, target: Icon, offset: [0, 2, 0], ease: OutBack}
)",
                                                  "feedback.yaml");
    engine::assets::ReadContext context;
    engine::assets::SetFields(player, fields, context);
    ASSERT_EQ(player.Steps().size(), 3u);
    auto* punch = dynamic_cast<engine::ScalePunchStep*>(player.Steps()[0].get());
    ASSERT_NE(punch, nullptr);
    EXPECT_FLOAT_EQ(punch->duration, 0.2f);
    EXPECT_FLOAT_EQ(punch->strength.x, 0.3f);
    auto* move = dynamic_cast<engine::MoveByStep*>(player.Steps()[2].get());
    ASSERT_NE(move, nullptr);
    EXPECT_TRUE(move->withPrevious);
    EXPECT_EQ(move->target, "Icon");
    EXPECT_EQ(move->ease, engine::Ease::OutBack);

    // The type entry chooses the step class, so an unknown name must raise an error rather than
    // quietly leave a step out.
    const auto wrong = engine::assets::ParseYaml("_steps: [{type: ConfettiStep}]", "feedback.yaml");
    EXPECT_THROW(engine::assets::SetFields(player, wrong, context), engine::assets::AssetError);
}

}  // namespace
