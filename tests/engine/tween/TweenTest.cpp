/*
 * Checks the maths of easing, curves and blending directly, then plays tweens in a simulated
 * world. There a tween is described first, handed to tweens with an owner, and moved on by frames
 * of 0.1 s, so expected values follow from elapsed time, duration and ease. Float ties a tween to
 * the fixture's value, which carries over from one tween to the next unless a test resets it.
 */
#include "engine/scene/World.h"
#include "engine/tween/Tweens.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <boost/describe/enumerators.hpp>
#include <boost/mp11/algorithm.hpp>

#include <string>
#include <vector>

namespace {

using engine::Ease;
using engine::LoopType;
using engine::Tween;

TEST(Ease, EveryEaseStartsAtZeroEndsAtOneAndKeepsItsShape) {
    // The list comes from the enum's description, so an ease added there is checked with no change
    // here.
    boost::mp11::mp_for_each<boost::describe::describe_enumerators<Ease>>([](auto described) {
        SCOPED_TRACE(described.name);
        EXPECT_DOUBLE_EQ(engine::Evaluate(described.value, 0), 0);
        EXPECT_DOUBLE_EQ(engine::Evaluate(described.value, 1), 1);
    });
    struct Case {
        Ease ease;
        double at, expected;
    };
    // InOutQuad at 0.25 is 2 * 0.25 * 0.25 = 0.125, and OutBounce first touches 1 at 1 / 2.75,
    // long before its end.
    for (auto [ease, at, expected] : {Case{Ease::Linear, 0.3, 0.3},
                                      {Ease::InQuad, 0.5, 0.25},
                                      {Ease::OutQuad, 0.5, 0.75},
                                      {Ease::InOutCubic, 0.5, 0.5},
                                      {Ease::InOutQuad, 0.25, 0.125},
                                      {Ease::OutBounce, 1 / 2.75, 1}}) {
        SCOPED_TRACE(static_cast<int>(ease));
        EXPECT_NEAR(engine::Evaluate(ease, at), expected, 1e-9);
    }
    EXPECT_LT(engine::Evaluate(Ease::InBack, 0.2), 0);   // pulls back first
    EXPECT_GT(engine::Evaluate(Ease::OutBack, 0.8), 1);  // overshoots
}

TEST(AnimationCurve, FollowsKeysAndTangentsAndHoldsOutsideThem) {
    engine::AnimationCurve curve{{{0, 0, 0, 0}, {1, 1, 0, 0}, {2, 0, 0, 0}}};
    EXPECT_FLOAT_EQ(curve.Evaluate(-1), 0);
    EXPECT_FLOAT_EQ(curve.Evaluate(0.5f), 0.5f);  // flat tangents: smooth step
    // Between flat tangents the blend is 3 * t^2 - 2 * t^3, which for t = 0.25 is 0.1875 -
    // 0.03125.
    EXPECT_FLOAT_EQ(curve.Evaluate(0.25f), 0.15625f);
    EXPECT_FLOAT_EQ(curve.Evaluate(1), 1);
    EXPECT_FLOAT_EQ(curve.Evaluate(3), 0);
    EXPECT_FLOAT_EQ(engine::AnimationCurve::Linear(2, 4).Evaluate(0.25f), 2.5f);
    const float infinity = std::numeric_limits<float>::infinity();
    // An infinite tangent makes the segment a step: the value stays 1 up to the next key instead
    // of blending towards 5.
    engine::AnimationCurve stepped{{{0, 1, 0, infinity}, {1, 5, infinity, 0}}};
    EXPECT_FLOAT_EQ(stepped.Evaluate(0.9f), 1);
}

TEST(Lerp, BlendsNumbersVectorsColoursAndRotations) {
    struct Rgba {
        float r, g, b, a;
    };
    const Rgba colour = engine::Lerp(Rgba{1, 0, 0, 1}, Rgba{0, 0, 1, 0}, 0.25);
    EXPECT_FLOAT_EQ(colour.r, 0.75f);
    EXPECT_FLOAT_EQ(colour.b, 0.25f);
    EXPECT_FLOAT_EQ(colour.a, 0.75f);
    EXPECT_EQ(engine::Lerp(10, 20, 0.5), 15);
    EXPECT_FLOAT_EQ(engine::Lerp(glm::vec3(0), glm::vec3(2, 4, 6), 0.5).z, 3.0f);
    const glm::quat quarter = glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 0, 1));
    // glm::quat takes w first, so 1, 0, 0, 0 is no rotation, and halfway to 90 degrees is 45.
    const glm::quat half = engine::Lerp(glm::quat(1, 0, 0, 0), quarter, 0.5);
    EXPECT_NEAR(glm::degrees(glm::angle(half)), 45.0f, 1e-3f);
}

struct TweenFixture : testing::Test {
    engine::World world{std::make_shared<engine::SimulatedWallClock>(0), 1};
    engine::Tweens tweens{world};
    engine::Lifetime owner;
    float value = 0;

    // The getter lets the tween read its start when it begins to move, not when it is made.
    Tween Float(float to, double duration) {
        return Tween::To<float>([this] { return value; }, [this](float v) { value = v; }, to, duration);
    }
    void Frames(int count, double seconds = 0.1) {
        for (int i = 0; i < count; ++i) world.Frame(seconds);
    }
};

TEST_F(TweenFixture, RunsFromTheCurrentValueAfterItsDelayAndCompletesOnce) {
    int completions = 0;
    value = 2;
    auto tween = tweens.Play(
        owner, Float(4, 1.0).SetEase(Ease::Linear).SetDelay(0.55).OnComplete([&] { ++completions; }));
    Frames(5);
    EXPECT_FLOAT_EQ(value, 2);
    value = 3;  // the start is read when the delay is over
    Frames(5);
    // One second has passed, 0.45 s of it after the delay, so the value is 3 + 0.45 * (4 - 3).
    EXPECT_NEAR(value, 3.45f, 1e-4);
    Frames(10);
    EXPECT_FLOAT_EQ(value, 4);
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(tween.IsActive());
    EXPECT_EQ(tweens.Count(), 0u);
}

TEST_F(TweenFixture, LoopsRestartOrGoBackAndForth) {
    struct Case {
        LoopType type;
        int loops;
        float end;
    };
    for (auto [type, loops, end] :
         {Case{LoopType::Restart, 2, 1}, {LoopType::Yoyo, 2, 0}, {LoopType::Yoyo, 3, 1}}) {
        SCOPED_TRACE(loops);
        value = 0;
        tweens.Play(owner, Float(1, 1.0).SetEase(Ease::Linear).SetLoops(loops, type));
        Frames(12);
        // At 1.2 s the second pass is 0.2 in: a restart counts up from 0, a yoyo down from 1. An
        // even number of yoyo passes ends back at the start, an odd number at the target.
        EXPECT_NEAR(value, type == LoopType::Restart ? 0.2f : 0.8f, 1e-4);
        Frames(30);
        EXPECT_FLOAT_EQ(value, end);
        EXPECT_EQ(tweens.Count(), 0u);
    }
    value = 0;
    auto pulse = tweens.Play(owner, Float(1, 0.5).SetEase(Ease::InOutSine).SetLoops(-1, LoopType::Yoyo));
    // A loop count of -1 has no end. 10.1 s is 20 passes of 0.5 s and 0.1 s more, so Kill comes in
    // mid-swing and further movement would show.
    Frames(101);
    EXPECT_TRUE(pulse.IsActive());
    pulse.Kill();
    const float stopped = value;
    Frames(3);
    EXPECT_FLOAT_EQ(value, stopped);
}

TEST_F(TweenFixture, UnscaledTweensPlayWhileTheGameIsPaused) {
    float unscaled = 0;
    tweens.Play(owner, Float(1, 1.0));
    tweens.Play(owner, Tween::FromTo<float>(0, 1, 1.0, [&](float v) { unscaled = v; }).SetUnscaled());
    world.Clock().SetTimeScale(0);
    Frames(12);
    EXPECT_FLOAT_EQ(value, 0);
    EXPECT_FLOAT_EQ(unscaled, 1);
}

TEST_F(TweenFixture, KillStopsWhereItIsAndCompleteJumpsToTheEnd) {
    int completions = 0;
    auto killed = tweens.Play(owner, Float(10, 1.0).OnComplete([&] { ++completions; }));
    Frames(4);
    killed.Kill();
    const float at = value;
    Frames(20);
    EXPECT_FLOAT_EQ(value, at);
    EXPECT_EQ(completions, 0);

    auto completed = tweens.Play(owner, Float(-1, 1.0).OnComplete([&] { ++completions; }));
    Frames(2);
    // Complete sets the end value and calls OnComplete before it returns, with no frame in
    // between. The count is 1 because the killed tween added none.
    completed.Complete();
    EXPECT_FLOAT_EQ(value, -1);
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenFixture, TweensEndQuietlyWithTheirOwnerOrTheirTargetsScene) {
    auto& scene = world.CreateScene("Level");
    auto& object = scene.CreateObject("Mover");
    auto& other = scene.CreateObject("Other");
    engine::Lifetime service;  // outlives the scene: its tweens end with their targets
    tweens.Play(service, engine::MoveTo(object.Transform(), {5, 0, 0}, 1.0));
    tweens.Play(service, engine::ScaleTo(other.Transform(), {2, 2, 2}, 1.0));
    int calls = 0;
    tweens.Play(owner, Float(1, 1.0).OnUpdate([&] { ++calls; }));
    Frames(3);
    EXPECT_EQ(tweens.Count(), 3u);

    owner.End();
    // The targets go with the scene while service lives on, so their tweens must drop out by
    // themselves and not write to destroyed transforms.
    world.UnloadScene(scene);
    const int before = calls;
    Frames(3);
    EXPECT_EQ(calls, before);
    EXPECT_EQ(tweens.Count(), 0u);
}

TEST_F(TweenFixture, SequencesAppendJoinWaitAndCall) {
    std::vector<std::string> journal;
    float other = 0;
    auto sequence = tweens.Sequence(owner);
    // The joined tween starts together with the appended one, and the longer of the two decides
    // when the next step begins: callback at 1.0 s, pause to 1.5 s, way back to 2.0 s.
    sequence.Append(Float(1, 0.5).SetEase(Ease::Linear))
        .Join(Tween::FromTo<float>(0, 2, 1.0, [&](float v) { other = v; }).SetEase(Ease::Linear))
        .AppendCallback([&] { journal.push_back("after both"); })
        .AppendInterval(0.5)
        .Append(Float(0, 0.5).SetEase(Ease::Linear))
        .OnComplete([&] { journal.push_back("done"); });
    Frames(3);
    EXPECT_NEAR(value, 0.6f, 1e-4);
    EXPECT_NEAR(other, 0.6f, 1e-4);
    Frames(7);
    EXPECT_FLOAT_EQ(value, 1);
    EXPECT_EQ(journal, (std::vector<std::string>{"after both"}));
    Frames(4);  // the interval: nothing moves
    EXPECT_FLOAT_EQ(value, 1);
    // At 1.4 s this jumps over the rest of the pause and the last tween. The callback that has
    // already run is not called again.
    sequence.Complete();
    EXPECT_FLOAT_EQ(value, 0);
    EXPECT_EQ(journal, (std::vector<std::string>{"after both", "done"}));
}

TEST_F(TweenFixture, ASequenceCompletedAtOnceRunsEveryStepAndCallback) {
    std::vector<std::string> journal;
    std::vector<float> cards(3, 0);
    auto sequence = tweens.Sequence(owner);
    for (int i = 0; i < 3; ++i) {
        // The lambdas take i by value because they run after the loop variable is gone. The second
        // half reads its start from cards when its turn comes, so it carries on from 1.2.
        auto pop = Tween::Sequence()
                       .Append(Tween::FromTo<float>(0, 1.2f, 0.25, [&, i](float v) { cards[i] = v; }))
                       .Append(Tween::To<float>([&, i] { return cards[i]; },
                                                [&, i](float v) { cards[i] = v; }, 1, 0.25))
                       .SetDelay(i * 0.1);
        sequence.Join(pop);
        sequence.AppendCallback([&journal, i] { journal.push_back(fmt::format("card {}", i)); });
    }
    Frames(2);
    // At 0.2 s no pop has finished, as its two halves take 0.5 s. Both must be run in order:
    // stopping after the first would leave a card at 1.2.
    sequence.Complete();
    EXPECT_EQ(cards, (std::vector<float>{1, 1, 1}));
    EXPECT_EQ(journal, (std::vector<std::string>{"card 0", "card 1", "card 2"}));
}

}  // namespace
