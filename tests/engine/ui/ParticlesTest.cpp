/*
 * Plays burst effects on a canvas and checks where their particles are, how long they live and
 * what they add to the draw list, then how a rounded mask limits taps and drawing. Effects are
 * stopped when made, so a test sets its values, plays the effect and steps frames of 1/60 s.
 * Positions are compared in window pixels, with y growing downwards, while anchored positions grow
 * upwards.
 */
#include "UiFixture.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Particles.h"

#include <glm/geometric.hpp>

namespace {

using namespace engine::ui;

struct InterfaceParticles : test::UiFixture {
    UIParticleSystem& Burst(glm::vec2 position, int count) {
        auto& rect = Element(canvasObject, "Burst", {0.5f, 0.5f}, {10, 10}, position);
        auto& particles = rect.Owner().AddComponent<UIParticleSystem>();
        particles.playOnAwake = false;
        particles.duration = 0.2f;
        particles.startLifetime = engine::RandomRange(1.0f);
        particles.bursts = {engine::ParticleBurst{0.0f, count, 1, 0.1f}};
        particles.Stop(false, true);  // it started on being enabled, before these settings
        return particles;
    }
};

TEST_F(InterfaceParticles, ABurstFliesOntoItsAttractorAndIsGoneAfterItsDuration) {
    UIParticleSystem& burst = Burst({0, 0}, 12);
    auto& counter = Element(canvasObject, "Counter", {0, 1}, {60, 60}, {60, -60});
    burst.attractor = &counter.Owner();
    Frame();
    EXPECT_FALSE(burst.IsAlive());
    EXPECT_FLOAT_EQ(burst.Duration(), 1.2f);  // emission, then the longest life

    burst.Play();
    Frame();
    ASSERT_EQ(burst.Simulation().Particles().size(), 12u);
    // Early on the icons spread around the burst; near their end they are at the counter.
    const glm::vec2 target = counter.PivotWindowPoint();
    // Canvas positions go through the canvas rect because the target is in window pixels. With no
    // particles it returns 0, so a small result means something only while they are alive.
    auto farthest = [&] {
        float most = 0;
        for (const auto& particle : burst.Simulation().Particles())
            most =
                std::max(most, glm::distance(canvasObject.GetComponent<RectTransform>()->LocalToWindowPoint(
                                                 burst.CanvasPosition(particle)),
                                             target));
        return most;
    };
    // The burst starts at window (270, 480) and the counter's pivot is at (60, 60), about 470
    // pixels apart.
    EXPECT_GT(farthest(), 300);
    for (int i = 0; i < 56; ++i) Frame();  // just short of a life of 1 s
    EXPECT_LT(farthest(), 12);

    DrawList list;
    ui.BuildDrawList(list);
    EXPECT_EQ(list.Vertices().size(), 12u * 6u);  // one quad an icon
    // 77 frames since Play make 1.28 s, past the duration of 1.2 s.
    for (int i = 0; i < 20; ++i) Frame();
    EXPECT_FALSE(burst.IsAlive());
}

TEST_F(InterfaceParticles, TheFirstBurstCountIsSetAndPauseHoldsTheEffect) {
    UIParticleSystem& burst = Burst({0, 0}, 10);
    burst.SetFirstBurstCount(3);
    burst.Play();
    Frame();
    EXPECT_EQ(burst.Simulation().Particles().size(), 3u);

    world.Clock().SetTimeScale(0);
    // At normal speed these frames would be 2 s, longer than the whole effect.
    for (int i = 0; i < 120; ++i) Frame();
    EXPECT_EQ(burst.Simulation().Particles().size(), 3u);  // game time stands still

    UIParticleSystem& bare = Burst({0, 0}, 0);
    // With no burst to change, setting the count has to add one.
    bare.bursts.clear();
    bare.SetFirstBurstCount(4);
    ASSERT_EQ(bare.bursts.size(), 1u);
    EXPECT_EQ(bare.bursts.front().count, 4);
}

TEST_F(InterfaceParticles, ARoundedMaskCutsTapsAndDrawingAtItsCorners) {
    auto& card = Element(canvasObject, "Card", {0.5f, 0.5f}, {200, 200});
    card.Owner().AddComponent<Image>();
    card.Owner().AddComponent<Mask>().cornerRadius = 40;
    auto& photo = engine::ui::CreateElement(card.Owner(), "Photo");
    photo.Stretch();
    photo.Owner().AddComponent<Image>();
    photo.Owner().AddComponent<Button>();
    Frame();

    const Rect box = card.WindowRect();
    struct Case {
        glm::vec2 at;
        bool reached;
    };
    // A corner's circle is centred 40 in from both sides. The point 4 in from both is 36 * 1.41 =
    // 51 from that centre, outside the radius of 40; the point 14 in is 37 away, inside.
    for (auto [at, reached] :
         {Case{box.min + glm::vec2(4, 4), false}, Case{box.min + glm::vec2(40, 4), true},
          Case{box.Center(), true}, Case{box.max - glm::vec2(6, 6), false},
          Case{{box.max.x - 6, box.min.y + 6}, false}, Case{{box.max.x - 14, box.min.y + 14}, true}}) {
        SCOPED_TRACE(testing::Message() << at.x << ", " << at.y);
        const auto control = ui.ControlAt(at);
        EXPECT_EQ(control && control->object.Get() == &photo.Owner(), reached);
    }

    DrawList list;
    ui.BuildDrawList(list);
    ASSERT_EQ(list.Commands().size(), 2u);  // the card, then the photo cut by the card's shape
    // A mask cuts its children, not the graphic on its own object.
    EXPECT_FALSE(list.Commands()[0].roundedClip);
    ASSERT_TRUE(list.Commands()[1].roundedClip);
    EXPECT_EQ(list.Commands()[1].roundedClip->rect, box);
    EXPECT_FLOAT_EQ(list.Commands()[1].roundedClip->radius, 40);
}

}  // namespace
