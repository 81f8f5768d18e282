/*
 * Checks how many particles an effect emits, how they move and when it ends. Most of the tests
 * drive a simulation directly, with Play first and then Step or Emit, passing the emitter's matrix
 * and the same settings each time. The last one goes through components in a world, where playing
 * and stopping spread to child effects and time comes from the game clock.
 */
#include "engine/base/Clock.h"
#include "engine/render/Particles.h"
#include "engine/scene/World.h"

#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include <memory>

namespace {

using namespace engine;

TEST(Particles, BurstsAndRateEmitOverTheDurationThenTheEffectEnds) {
    ParticleSettings settings;
    settings.duration = 1.0f;
    settings.rateOverTime = 10.0f;
    settings.bursts = {{.time = 0.0f, .count = 5}, {.time = 0.5f, .count = 3, .cycles = 2, .interval = 0.2f}};
    // Longer than all the steps up to the last check of the count, so no particle dies and the
    // numbers alive equal the numbers emitted.
    settings.startLifetime = 10.0f;
    ParticleSimulation simulation;
    simulation.Play(settings);
    glm::mat4 emitter(1.0f);
    struct Step {
        float seconds;
        std::size_t alive;
    };
    // 0.1 s: 1 from the rate and the first burst of 5; 0.6 s: 6 from the rate and 3 at 0.5;
    // 1.2 s: the rest of the rate (10 in all) and the second cycle at 0.7; then it ends.
    for (auto [seconds, alive] : {Step{0.1f, 6}, Step{0.5f, 14}, Step{0.6f, 21}}) {
        // The third step runs from 0.6 to 1.2 s, past the duration of 1 s; emission must be cut
        // off there, giving 10 from the rate and not 12.
        simulation.Step(seconds, emitter, settings);
        EXPECT_EQ(simulation.Particles().size(), alive) << seconds;
    }
    EXPECT_FALSE(simulation.IsPlaying());
    EXPECT_TRUE(simulation.IsAlive());
    // Even a particle born at the very end of the duration has passed its lifetime of 10 s after
    // this.
    simulation.Step(10.0f, emitter, settings);
    EXPECT_FALSE(simulation.IsAlive());
}

TEST(Particles, FallWithGravityAndStayWithinTheirCap) {
    ParticleSettings settings;
    settings.rateOverTime = 0;
    settings.startSpeed = 0.0f;
    settings.gravity = 1.0f;
    settings.maxParticles = 4;
    ParticleSimulation simulation;
    simulation.Play(settings);
    // Ten are asked for but the cap of 4 holds for direct emission too.
    simulation.Emit(10, glm::translate(glm::mat4(1.0f), glm::vec3(0, 5, 0)), settings);
    ASSERT_EQ(simulation.Particles().size(), 4u);
    // The emitter is now at the origin, yet the particles go on falling from height 5: those
    // already emitted do not follow it.
    simulation.Step(0.5f, glm::mat4(1.0f), settings);
    // One step changes velocity first and position after: 9.81 * 0.5 * 0.5 = 2.45 units of fall,
    // twice the 1.23 of the exact curve.
    EXPECT_NEAR(simulation.Particles()[0].position.y, 5.0f - 9.81f * 0.25f, 1e-3f);
}

TEST(Particles, SameSeedSameParticles) {
    ParticleSettings settings;
    settings.bursts = {{.count = 8}};
    // A range rather than one value, so the speeds depend on the random draws that have to repeat.
    settings.startSpeed = {1.0f, 3.0f};
    ParticleSimulation a, b;
    for (auto* simulation : {&a, &b}) {
        simulation->Play(settings);
        simulation->Step(0.3f, glm::mat4(1.0f), settings);
    }
    ASSERT_EQ(a.Particles().size(), b.Particles().size());
    for (std::size_t i = 0; i < a.Particles().size(); ++i)
        EXPECT_EQ(a.Particles()[i].position, b.Particles()[i].position);
}

TEST(Particles, AnEmitterWithADegenerateRotationStillEmitsFiniteParticles) {
    ParticleSettings settings;
    ParticleSimulation simulation;
    simulation.Play(settings);
    glm::mat4 squashed =
        glm::translate(glm::mat4(1.0f), glm::vec3(1, 2, 3)) * glm::mat4_cast(glm::quat(0, 0, 0, 0));
    simulation.Emit(3, squashed, settings);
    simulation.Step(0.1f, squashed, settings);
    // Without this, an empty list would let the loop below pass with nothing checked.
    ASSERT_FALSE(simulation.Particles().empty());
    for (const auto& particle : simulation.Particles()) {
        EXPECT_FALSE(glm::any(glm::isnan(particle.position)));
        EXPECT_GT(glm::length(particle.velocity), 0.0f);
    }
}

TEST(Particles, PlayAndStopReachChildEffectsAndPauseWithTheGame) {
    World world(std::make_shared<SimulatedWallClock>(0), 1);
    auto hold = world.HoldWake();  // set up whole before it wakes, as a template is
    auto& root = world.CreateScene("Main").CreateObject("Explosion");
    auto& fire = root.AddComponent<ParticleSystem>();
    auto& smoke = root.AddChild("Smoke").AddComponent<ParticleSystem>();
    // These have to be in place before the hold is released, as playOnAwake is acted on at waking.
    for (auto* system : {&fire, &smoke}) {
        system->playOnAwake = false;
        system->looping = true;
        system->rateOverTime = 20;
    }
    hold.Release();
    world.Frame(0.1);
    EXPECT_FALSE(smoke.IsPlaying());
    fire.Play();
    world.Frame(0.1);
    EXPECT_TRUE(smoke.IsPlaying());
    // Rate 20 over 0.1 s gives 2; playing the parent alone has started the child.
    EXPECT_EQ(smoke.Simulation().Particles().size(), 2u);

    world.Clock().SetTimeScale(0);
    world.Frame(0.1);
    EXPECT_EQ(smoke.Simulation().Particles().size(), 2u);

    // With both flags set, the child is reached and living particles are removed at once, without
    // waiting for a frame.
    fire.Stop(true, true);
    EXPECT_FALSE(smoke.IsAlive());
    EXPECT_FALSE(fire.IsAlive());
}

}  // namespace
