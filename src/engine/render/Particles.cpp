/*
 * Reads effect settings from data, runs the particles of an effect, and ties that simulation to a
 * scene component. Each frame the component hands its own settings and its transform to `Step`,
 * which ages and moves the living particles, drops the expired ones and then, while playing,
 * spawns by rate and by burst. Spawning draws from one random sequence per simulation, so the
 * order of draws decides what each particle looks like. `SizeOf` and `ColorOf` keep no state: they
 * work out a particle's looks from its age and the settings of the moment.
 */
#include "engine/render/Particles.h"

#include "engine/assets/Reflect.h"
#include "engine/assets/Registry.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

#include <glm/gtc/constants.hpp>

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

constexpr float WorldGravity = 9.81f;
// Bounds the loop over a burst's cycles, which runs through them all each time a span is checked.
constexpr int MostBurstCycles = 1000;

}  // namespace

void ReadAsset(const assets::DataNode& node, RandomRange& value, assets::ReadContext& context) {
    if (node.IsMap()) {
        assets::ReadFields(node, value, context);
    } else {
        value = RandomRange(static_cast<float>(assets::ReadDouble(node, context)));
    }
}

void ReadAsset(const assets::DataNode& node, RandomColor& value, assets::ReadContext& context) {
    if (node.IsMap()) {
        assets::ReadFields(node, value, context);
    } else {
        value = RandomColor(assets::ReadColor(node, context));
    }
}

// Rewinds the cycle and drops any fraction owed, but leaves living particles to finish their
// lives.
void ParticleSimulation::Play(const ParticleSettings& settings) {
    Seed(settings);
    _playing = true;
    _time = 0.0f;
    _owed = 0.0f;
}

// Seeded once: a replayed effect goes on with the sequence, so each burst differs, and the same
// plays in the same order still give the same particles.
void ParticleSimulation::Seed(const ParticleSettings& settings) {
    if (_seeded) return;
    _random.seed(settings.seed == 0 ? 1 : settings.seed);
    _seeded = true;
}

void ParticleSimulation::Stop(bool clear) {
    _playing = false;
    if (clear) _particles.clear();
}

// A constant range still uses up one random number, so turning a range into a constant does not
// shift the later draws.
float ParticleSimulation::Pick(const RandomRange& range) {
    std::uniform_real_distribution<float> between(0.0f, 1.0f);
    return range.min + (range.max - range.min) * between(_random);
}

void ParticleSimulation::Spawn(const glm::mat4& emitter, const ParticleSettings& settings) {
    // At the cap the new particle is dropped, not queued, and no random numbers are drawn for it.
    if (static_cast<int>(_particles.size()) >= settings.maxParticles) return;
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    glm::vec3 offset{0.0f};
    glm::vec3 direction{0.0f, 1.0f, 0.0f};
    switch (settings.shape) {
        case EmitterShape::Point: {
            // An even height with an even turn about the axis covers the sphere evenly; a height
            // of 0.6 gives a ring of 0.8.
            float z = unit(_random) * 2.0f - 1.0f, around = unit(_random) * glm::two_pi<float>();
            float ring = std::sqrt(1.0f - z * z);
            direction = {ring * std::cos(around), z, ring * std::sin(around)};
            break;
        }
        case EmitterShape::Sphere: {
            float z = unit(_random) * 2.0f - 1.0f, around = unit(_random) * glm::two_pi<float>();
            float ring = std::sqrt(1.0f - z * z);
            direction = {ring * std::cos(around), z, ring * std::sin(around)};
            // The cube root spreads starts evenly through the volume: a draw of 0.125 lands at
            // half the radius, which encloses an eighth of the ball.
            offset = direction * settings.radius * std::cbrt(unit(_random));
            break;
        }
        case EmitterShape::Cone: {
            float around = unit(_random) * glm::two_pi<float>();
            // The square root fills the disc evenly. The same reach scales the tilt, so the centre
            // flies straight up and the rim leans by the full angle: a draw of 0.25 gives reach
            // 0.5, and 12.5 degrees of 25.
            float reach = std::sqrt(unit(_random));
            glm::vec3 across{std::cos(around), 0.0f, std::sin(around)};
            offset = across * settings.radius * reach;
            float tilt = glm::radians(std::clamp(settings.angle, 0.0f, 89.0f)) * reach;
            direction = glm::vec3(0.0f, std::cos(tilt), 0.0f) + across * std::sin(tilt);
            break;
        }
    }
    Particle particle;
    float speed = Pick(settings.startSpeed);
    if (settings.worldSpace) {
        particle.position = glm::vec3(emitter * glm::vec4(offset, 1.0f));
        // An emitter turned by a degenerate rotation (a quaternion of zeros) still sprays its own way.
        glm::vec3 turned = glm::mat3(emitter) * direction;
        // Normalising keeps the emitter's scale out of the speed, though it still stretches the
        // start offset.
        float length = glm::length(turned);
        particle.velocity = (length > 1e-6f ? turned / length : direction) * speed;
    } else {
        particle.position = offset;
        particle.velocity = direction * speed;
    }
    particle.lifetime = std::max(Pick(settings.startLifetime), 1e-3f);
    particle.startSize = std::max(Pick(settings.startSize), 0.0f);
    // One blend serves all channels, so a colour lies on the line between the two ends.
    float blend = unit(_random);
    const Color& low = settings.startColor.min;
    const Color& high = settings.startColor.max;
    particle.startColor = Color(glm::mix(low.ToVec4(), high.ToVec4(), blend));
    _particles.push_back(particle);
}

void ParticleSimulation::Emit(int count, const glm::mat4& emitter, const ParticleSettings& settings) {
    // Emitting may come before any `Play`, so the sequence is seeded here too.
    Seed(settings);
    for (int i = 0; i < count; ++i) Spawn(emitter, settings);
}

void ParticleSimulation::Step(float seconds, const glm::mat4& emitter, const ParticleSettings& settings) {
    if (seconds <= 0.0f) return;
    // Age and move what lives.
    glm::vec3 pull{0.0f, -WorldGravity * settings.gravity, 0.0f};
    // Local particles need the pull in the emitter's axes, so that it still points down in the
    // world.
    if (!settings.worldSpace) pull = glm::inverse(glm::mat3(emitter)) * pull;
    // Held at zero because a long step would otherwise reverse the motion: drag 3 over 0.5 seconds
    // gives -0.5.
    float keep = std::max(0.0f, 1.0f - settings.drag * seconds);
    for (auto& particle : _particles) {
        particle.age += seconds;
        particle.velocity = (particle.velocity + pull * seconds) * keep;
        particle.position += particle.velocity * seconds;
    }
    // Done before emission, so the expired make room under `maxParticles`, and before the playing
    // check, so particles still die out after `Stop`.
    std::erase_if(_particles, [](const Particle& particle) { return particle.age >= particle.lifetime; });
    if (!_playing) return;

    // Emit for the span of time from the old cycle time to the new one, wrapping when looping.
    const float duration = std::max(settings.duration, 1e-3f);
    const float from = _time;
    const float to = _time + seconds;
    // The span includes its start but not its end, so a burst on the boundary between two steps
    // fires once.
    auto burstsBetween = [&](float start, float end) {
        for (const auto& burst : settings.bursts) {
            int cycles = std::clamp(burst.cycles, 1, MostBurstCycles);
            for (int cycle = 0; cycle < cycles; ++cycle) {
                float at = burst.time + static_cast<float>(cycle) * burst.interval;
                if (at >= start && at < end) Emit(burst.count, emitter, settings);
            }
        }
    };
    // A one-shot effect emits only for what is left of its duration: at 0.9 of 1 second, a step of
    // 0.25 counts as 0.1.
    float emitting = settings.looping ? seconds : std::min(seconds, std::max(duration - from, 0.0f));
    _owed += settings.rateOverTime * emitting;
    int steady = static_cast<int>(_owed + 1e-4f);  // a whole particle owed is not lost to rounding
    // With a rate of 10, a step of 0.25 seconds owes 2.5: two spawn now and 0.5 is carried over.
    _owed -= static_cast<float>(steady);
    for (int i = 0; i < steady; ++i) Spawn(emitter, settings);
    if (to < duration) {
        burstsBetween(from, to);
        _time = to;
    } else if (settings.looping) {
        // A step of 0.25 from 0.9 in a cycle of 1 second checks 0.9 to 1, then 0 to 0.15.
        burstsBetween(from, duration);
        _time = std::fmod(to, duration);
        burstsBetween(0.0f, _time);
    } else {
        burstsBetween(from, duration);
        _time = duration;
        _playing = false;
    }
}

float ParticleSimulation::SizeOf(const Particle& particle, const ParticleSettings& settings) {
    // With `endSize` 0.5, a particle of size 0.2 is 0.15 halfway through its life.
    return particle.startSize * glm::mix(1.0f, settings.endSize, std::clamp(particle.Progress(), 0.0f, 1.0f));
}

Color ParticleSimulation::ColorOf(const Particle& particle, const ParticleSettings& settings) {
    Color over = settings.colorOverLifetime.Evaluate(std::clamp(particle.Progress(), 0.0f, 1.0f));
    return Color(particle.startColor.ToVec4() * over.ToVec4());
}

template <typename Call>
void ParticleSystem::ForEach(bool withChildren, Call&& call) {
    if (!withChildren) {
        call(*this);
        return;
    }
    for (auto* system : Owner().GetComponentsInChildren<ParticleSystem>(true)) call(*system);
}

void ParticleSystem::Play(bool withChildren) {
    // Each system is passed as its own settings, so children play by theirs and not the parent's.
    ForEach(withChildren, [](ParticleSystem& system) { system._simulation.Play(system); });
}

void ParticleSystem::Stop(bool withChildren, bool clear) {
    ForEach(withChildren, [clear](ParticleSystem& system) { system._simulation.Stop(clear); });
}

void ParticleSystem::Clear(bool withChildren) {
    ForEach(withChildren, [](ParticleSystem& system) { system._simulation.Clear(); });
}

void ParticleSystem::Emit(int count) { _simulation.Emit(count, Transform().LocalToWorld(), *this); }

void ParticleSystem::OnEnable() {
    // Starts this system alone, as children answer to their own `playOnAwake`; one already playing
    // is not rewound.
    if (playOnAwake && !_simulation.IsPlaying()) _simulation.Play(*this);
}

void ParticleSystem::Update() {
    _simulation.Step(static_cast<float>(World().Clock().DeltaTime()), Transform().LocalToWorld(), *this);
}

}  // namespace engine

RAILHEAD_COMPONENT(engine::ParticleSystem);
