/*
 * Publishes requests on the VFX event channels and checks what the world template shows for them.
 * Text requests appear at once as pooled texts, so those tests look at the scene straight after
 * publishing. Spark requests wait in the particle system's queue until a frame plays them, so
 * those tests run `world.Frame` before reading the copies. The fixture lays the world over a fake
 * map and starts it in `SetUp`, so each test begins with full pools and an empty queue.
 */
#include "engine/ui/Text.h"
#include "game/VisualEffects/BufferedParticleSystem.h"
#include "game/VisualEffects/VFXController.h"
#include "game/VisualEffects/WorldFeedbackVfx.h"
#include "game/VisualEffects/WorldVfxPool.h"
#include "game/WorldFixture.h"

namespace {

using worldtest::WorldFixture;

struct EffectsFixture : WorldFixture {
    worldtest::FakeMap map;
    void SetUp() override {
        // Must come before `Start()`, which chooses between the fake and the generated map while
        // binding.
        fakeMap = &map;
        Start();
    }
    game::VFXController& Controller() { return *scene->FindAll<game::VFXController>().at(0); }
    game::BufferedParticleSystem& Sparks() {
        return *scene->FindRoot("World(Clone)")
                    ->FindByPath("Effects/Sparks")
                    ->GetComponent<game::BufferedParticleSystem>();
    }
    // The tests rely on two things here: idle pooled texts are not listed, and the listed ones
    // come in the order they were shown, so `back()` is the newest.
    std::vector<game::WorldTextPoolableFeedbackVfx*> Showing() {
        std::vector<game::WorldTextPoolableFeedbackVfx*> shown;
        for (auto* text : scene->FindAll<game::WorldTextPoolableFeedbackVfx>()) shown.push_back(text);
        return shown;
    }
    static game::ShowVfxEvent At(glm::vec3 position, std::string text = {}) {
        game::ShowVfxEvent request;
        request.Position = position;
        request.Text = std::move(text);
        return request;
    }
};

TEST_F(EffectsFixture, ElevenTextsAtOnceTakeTheTenMadeAheadAndOneMoreAndAllGoBack) {
    auto& pool = *Controller().ExperiencePool();
    EXPECT_EQ(pool.Size(), 10u);
    EXPECT_TRUE(Showing().empty());
    // Ten requests use up the pool and the eleventh, with i = 10, makes it grow to 11. That one
    // carries the text "+10" and stands at z = 10, which the checks below read back.
    for (int i = 0; i < 11; ++i)
        vfx.OnShowWorldExpVfx().Publish(At({0, 2, static_cast<float>(i)}, "+" + std::to_string(i)));
    EXPECT_EQ(pool.Size(), 11u);
    EXPECT_EQ(pool.Idle(), 0u);
    auto shown = Showing();
    ASSERT_EQ(shown.size(), 11u);
    EXPECT_EQ(shown.back()->Text(), "+10");
    EXPECT_FLOAT_EQ(shown.back()->Transform().Position().z, 10.0f);

    Run(2.0);
    EXPECT_EQ(pool.Idle(), 11u);
    EXPECT_TRUE(Showing().empty());
    EXPECT_EQ(pool.Size(), 11u);  // nothing more was made
}

TEST_F(EffectsFixture, DamageTextsHaveTheirOwnPoolAndTakeAColourOnlyWhenAsked) {
    ASSERT_NE(Controller().DamagePool(), nullptr);
    EXPECT_EQ(Controller().DamagePool()->Size(), 10u);
    auto request = At({1, 1, 1}, "-5");
    // The colour is set but `ColorOverride` is not, so the first text must keep its own. The same
    // request is then changed and published again, and the first text must still read "-5".
    request.Color = engine::Color(0, 1, 0, 1);
    vfx.OnShowDamageVfx().Publish(request);
    request.ColorOverride = true;
    request.Text = "-7";
    vfx.OnShowDamageVfx().Publish(request);
    auto shown = Showing();
    ASSERT_EQ(shown.size(), 2u);
    auto colourOf = [](game::WorldTextPoolableFeedbackVfx* text) {
        return text->Owner().GetComponentInChildren<engine::ui::Text>()->color;
    };
    EXPECT_EQ(shown[0]->Text(), "-5");
    EXPECT_NE(colourOf(shown[0]).g, 1.0f);  // the template's red
    EXPECT_EQ(shown[1]->Text(), "-7");
    EXPECT_EQ(colourOf(shown[1]).g, 1.0f);
    EXPECT_EQ(Controller().ExperiencePool()->Idle(), 10u);
}

TEST_F(EffectsFixture, ParticleRequestsQueueUpToTwentyFiveAndPlayOnePerCopyEachFrame) {
    // No frame runs between these, so nothing drains the queue: requests 0 to 24 are kept and the
    // last five are dropped.
    for (int i = 0; i < 30; ++i) vfx.OnShowSparkVfx().Publish(At({0, 0, static_cast<float>(i)}));
    EXPECT_EQ(Sparks().Queued(), 25u);
    for (std::size_t left : {20u, 15u, 10u, 5u, 0u}) {
        world.Frame(1.0 / 60);
        EXPECT_EQ(Sparks().Queued(), left);
    }
    // The last copy used played the last request kept, the 25th.
    EXPECT_FLOAT_EQ(Sparks().Copies().back()->Transform().Position().z, 24.0f);
}

TEST_F(EffectsFixture, ARangeSizesTheBurstAndNoRangeKeepsTheEffectsOwn) {
    struct Case {
        float range;
        float minSize, maxSize, radius;
    };
    // A range of 0.5 must give sizes from 0.5 to 1.0 and a radius of 0.5. A range of 0 counts as
    // no range and leaves sizes 0.05 to 0.12 and radius 0.2.
    for (auto [range, minSize, maxSize, radius] :
         {Case{0.5f, 0.5f, 1.0f, 0.5f}, {0.0f, 0.05f, 0.12f, 0.2f}}) {
        SCOPED_TRACE(range);
        auto request = At({0, 0, 5});
        request.Range = range;
        vfx.OnShowShipHitVfx().Publish(request);
        world.Frame(1.0 / 60);
        const auto& played = Sparks().Copies().back()->Settings();
        EXPECT_FLOAT_EQ(played.startSize.min, minSize);
        EXPECT_FLOAT_EQ(played.startSize.max, maxSize);
        EXPECT_FLOAT_EQ(played.radius, radius);
    }
}

TEST_F(EffectsFixture, AStoneBurstTakesTheRequestsColourOnlyWhenItOverrides) {
    for (bool override : {false, true}) {
        SCOPED_TRACE(override);
        auto request = At({0, 0, 0});
        request.Color = engine::Color(0, 0, 1, 1);
        request.ColorOverride = override;
        request.Range = 3.0f;  // ignored by this channel
        vfx.OnShowStoneDestroyVfx().Publish(request);
        world.Frame(1.0 / 60);
        const auto& played = Sparks().Copies().back()->Settings();
        // Pure blue must show exactly when the override is on, so one comparison covers both
        // passes.
        EXPECT_EQ(played.startColor.min.b == 1.0f && played.startColor.min.r == 0.0f, override);
        EXPECT_FLOAT_EQ(played.radius, 0.2f);
    }
}

}  // namespace
