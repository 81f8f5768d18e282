/*
 * Takes each kind of pooled effect from a real pool and follows one loan: it plays, ends by time
 * or on request, and rests with its look restored. `Take` makes a pool of one for a fixture
 * template, and `Seconds` runs the world in steps of 0.05 s, so a test can look just before and
 * just after an effect should end. The tether tests build on the same fixture and add tweens,
 * which animate the line's width and colour.
 */
#include "core/Pooling/AnimatorPoolObject.h"
#include "core/Pooling/LineRendererPoolObject.h"
#include "core/Pooling/ParticleSystemPoolObject.h"
#include "core/Pooling/PoolService.h"
#include "core/Pooling/TransformLineRenderer.h"
#include "core/Pooling/TransformLineRendererPoolObject.h"
#include "engine/assets/Assets.h"
#include "engine/assets/Registry.h"
#include "engine/render/LineRenderer.h"
#include "engine/scene/World.h"
#include "engine/tween/Tweens.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using namespace core;

struct KindsFixture : testing::Test {
    engine::World world{std::make_shared<engine::SimulatedWallClock>(0), 1};
    std::unique_ptr<engine::Assets> assets =
        engine::Assets::FromFolders({std::string(RAILHEAD_TEST_DATA) + "/core/Pooling/fixtures"});
    PoolService pools{world};

    KindsFixture() { pools.Initialize(); }
    ~KindsFixture() override { pools.Dispose(); }

    // Null when the template's object is of another kind, so callers check before use. The pool
    // holds a single object, and a later request gets the same one back if it has been returned.
    template <typename T>
    T* Take(const char* name) {
        engine::TemplateRef prefab(*assets, name);
        pools.CreatePool(prefab, 1);
        return pools.GetObjectFromPool<T>(prefab);
    }
    void Seconds(double seconds) {
        // Time is summed in steps of 0.05, and the tolerance keeps rounding from adding a frame:
        // 0.45 gives nine.
        for (double t = 0; t < seconds - 1e-9; t += 0.05) world.Frame(0.05);
    }
};

TEST_F(KindsFixture, ALineIsDrawnForItsTimeAndRestsWithNoPoints) {
    auto* line = Take<LineRendererPoolObject>("Line");
    ASSERT_NE(line, nullptr);
    auto& renderer = *line->Owner().GetComponent<engine::LineRenderer>();
    const std::vector<glm::vec3> points{{0, 0, 0}, {1, 0, 0}, {1, 1, 0}};
    line->Play(points, 0.5f);
    EXPECT_EQ(renderer.positions, points);
    // Checked at 0.45 s and again at 0.55 s, on either side of the line's 0.5 s.
    Seconds(0.45);
    EXPECT_FALSE(line->IsInPool);
    Seconds(0.1);
    EXPECT_TRUE(line->IsInPool);
    EXPECT_EQ(renderer.PositionCount(), 0);
}

TEST_F(KindsFixture, AOneShotEffectPlaysReturnsAfterItsDurationAndForgetsItsColour) {
    auto* burst = Take<ParticleSystemPoolObject>("Burst");
    ASSERT_NE(burst, nullptr);
    // Nobody called a play method: being handed out starts the effect.
    EXPECT_TRUE(burst->GetParticleSystem()->IsPlaying());
    // Copied out before the change below, to compare with the colour after the next loan.
    const engine::Color red = burst->GetStartColor().min;
    burst->SetStartColor(engine::Color{0, 0, 1, 1});
    EXPECT_EQ(burst->GetStartColor().max.b, 1.0f);
    Seconds(0.55);
    ASSERT_TRUE(burst->IsInPool);
    EXPECT_FALSE(burst->GetParticleSystem()->IsPlaying());

    engine::TemplateRef prefab(*assets, "Burst");
    // The same object must come back, or the colour checks would only show a new object's
    // defaults.
    ASSERT_EQ(pools.GetObjectFromPool<ParticleSystemPoolObject>(prefab), burst);
    EXPECT_EQ(burst->GetStartColor().min.r, red.r);
    EXPECT_EQ(burst->GetStartColor().max.b, red.b);
}

TEST_F(KindsFixture, ALoopingEffectPlaysWhileOutAndReturnsOnlyWhenAsked) {
    auto* glow = Take<ParticleSystemLoopPoolObject>("Glow");
    ASSERT_NE(glow, nullptr);
    auto* effect = glow->Owner().GetComponent<engine::ParticleSystem>();
    EXPECT_TRUE(effect->IsPlaying());
    Seconds(5);
    // The argument says whether to return the object as well. With false it stops but stays out,
    // and can be played again.
    glow->Stop(false);
    EXPECT_FALSE(effect->IsPlaying());
    EXPECT_FALSE(glow->IsInPool);
    glow->Play();
    EXPECT_TRUE(effect->IsPlaying());
    glow->Stop(true);
    EXPECT_TRUE(glow->IsInPool);
}

TEST_F(KindsFixture, AnAnimationReturnsWhenItsStateHasRunOnce) {
    auto* pop = Take<AnimatorPoolObject>("Pop");
    ASSERT_NE(pop, nullptr);
    pop->PlayAnimation("Pop");
    Seconds(0.35);
    EXPECT_FALSE(pop->IsInPool);
    Seconds(0.1);
    EXPECT_TRUE(pop->IsInPool);
}

TEST_F(KindsFixture, ALineFollowsItsObjectsAndKeepsTheLastPlaceOfOneThatWent) {
    engine::Scene& scene = world.CreateScene("Run");
    auto& train = scene.CreateObject("Train");
    auto& worker = scene.CreateObject("Worker");
    auto& lineObject = scene.CreateObject("Rope");
    auto& renderer = lineObject.AddComponent<engine::LineRenderer>();
    auto& rope = lineObject.AddComponent<TransformLineRenderer>();
    // Resolves whatever name the data gives to one object, which is enough because the line and
    // its renderer sit together.
    struct Fields final : engine::assets::ReadContext {
        engine::GameObject& target;
        explicit Fields(engine::GameObject& at) : target(at) {}
        engine::GameObject& ResolveObject(const engine::assets::DataNode&) override { return target; }
    } fields(lineObject);
    engine::assets::SetFields(rope, engine::assets::ParseYaml("{_lineRenderer: Rope}", "t"), fields);

    std::vector<engine::GameObject*> ends{&train, &worker};
    rope.StartWith(ends);
    // Moved after `StartWith`, so the match below shows that positions are read in the frame and
    // not at the start.
    train.Transform().SetPosition({0, 0, 5});
    worker.Transform().SetPosition({2, 0, 0});
    world.Frame(0.05);
    EXPECT_EQ(renderer.positions, (std::vector<glm::vec3>{{0, 0, 5}, {2, 0, 0}}));
    worker.Destroy();
    train.Transform().SetPosition({0, 0, 6});
    world.Frame(0.05);
    // The first point follows the train to z = 6, while the second keeps the worker's last place.
    EXPECT_EQ(renderer.positions, (std::vector<glm::vec3>{{0, 0, 6}, {2, 0, 0}}));

    rope.Stop();
    train.Transform().SetPosition({0, 0, 9});
    world.Frame(0.05);
    EXPECT_FALSE(rope.Enabled());
    // The train has moved on to z = 9, but the stopped line keeps the points it had.
    EXPECT_EQ(renderer.positions[0], glm::vec3(0, 0, 6));
    const std::vector<glm::vec3> still{{1, 1, 1}};
    rope.StartWith(still);
    world.Frame(0.05);
    EXPECT_EQ(renderer.positions, still) << "a still line does not follow the objects it had";
}

// The base fixture is built first, so the pools are ready when the tether is taken. The two
// references below are found through `tether` and rely on it being declared before them.
struct TetherFixture : KindsFixture {
    engine::Tweens tweens{world};
    TransformLineRendererPoolObject* tether = Take<TransformLineRendererPoolObject>("Tether");
    engine::LineRenderer& line = *tether->Owner().GetComponent<engine::LineRenderer>();
    TransformLineRenderer& follower = *tether->Owner().GetComponent<TransformLineRenderer>();
    const std::vector<glm::vec3> points{{0, 0, 0}, {0, 0, 4}};
};

TEST_F(TetherFixture, PlayThinsTheLineAwayThenReturnsItBeforeTellingTheCaller) {
    bool told = false;
    tether->Play(points, 1.0f, 3.0f, [&] {
        told = true;
        // Checked inside the callback, because afterwards it could not be told whether the return
        // or the call came first.
        EXPECT_TRUE(tether->IsInPool);
    });
    Seconds(0.5);
    EXPECT_GT(line.widthMultiplier, 0.0f);
    EXPECT_LT(line.widthMultiplier, 3.0f);
    EXPECT_FALSE(tether->IsInPool);
    Seconds(0.6);
    EXPECT_TRUE(told);
    // The width was animated from 3, so 0.5 can only come from restoring it on return.
    EXPECT_EQ(line.widthMultiplier, 0.5f) << "it rests with its initial width";
    EXPECT_EQ(line.PositionCount(), 0);
}

TEST_F(TetherFixture, AColourFlashStaysBetweenItsEndsWhileTheEaseOvershoots) {
    const engine::Color flash{1, 0, 0, 1};
    tether->PlayContinous(std::span<const glm::vec3>(points));
    tether->PlayColor(flash, 1.0f);
    // Looks at each of 25 frames, 1.25 s in all, so the whole 1 s flash is covered. The line's own
    // colour is green and the flash is red. An ease that overshoots would push a channel below 0
    // or above 1 if its result were used as it is.
    for (int frame = 0; frame < 25; ++frame) {
        world.Frame(0.05);
        const engine::Color c = line.colorGradient.Evaluate(0.5f);
        ASSERT_GE(c.r, 0.0f);
        ASSERT_LE(c.r, 1.0f);
        ASSERT_GE(c.g, 0.0f);
        ASSERT_LE(c.g, 1.0f);
        ASSERT_NEAR(c.r + c.g, 1.0f, 1e-4) << "on the segment from red to green";
    }
    EXPECT_NEAR(line.colorGradient.Evaluate(0.5f).g, 1.0f, 1e-4);
}

TEST_F(TetherFixture, StoppingOverTimeWithoutReturningLeavesItOutThinAndStill) {
    tether->PlayContinous(std::span<const glm::vec3>(points));
    tether->PlayColor(engine::Color{1, 0, 0, 1}, 5.0f);
    bool told = false;
    // The last argument keeps the object out once the line has thinned away.
    tether->StopOverTime(
        0.5f, [&] { told = true; }, false);
    Seconds(0.6);
    EXPECT_TRUE(told);
    EXPECT_FALSE(tether->IsInPool);
    // The width stays at 0 here, since the initial width is restored when the object goes back to
    // its pool.
    EXPECT_EQ(line.widthMultiplier, 0.0f);
    EXPECT_FALSE(follower.Enabled());
    // The flash was meant to last 5 s and only 0.6 s have passed, so stopping must have ended it
    // early.
    EXPECT_NEAR(line.colorGradient.Evaluate(0).g, 1.0f, 1e-4) << "the colour was finished at once";
}

TEST_F(TetherFixture, StoppingAtOnceRestoresItsLookAndReturnsIt) {
    tether->Play(points, 1.0f, 3.0f);
    tether->PlayColor(engine::Color{1, 0, 0, 1}, 1.0f);
    Seconds(0.3);
    tether->StopImmediately(true);
    EXPECT_TRUE(tether->IsInPool);
    EXPECT_EQ(line.widthMultiplier, 0.5f);
    EXPECT_NEAR(line.colorGradient.Evaluate(0).g, 1.0f, 1e-4);
    // Long enough for what was left of both 1 s animations. One still running would have changed
    // the width again.
    Seconds(1.0);
    EXPECT_EQ(line.widthMultiplier, 0.5f) << "the stopped animations do not come back";
}

}  // namespace
