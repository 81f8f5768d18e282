#pragma once

// Particle effects in the world: their settings, the simulation and the component.

#include "engine/base/Color.h"
#include "engine/render/Gradient.h"
#include "engine/scene/Component.h"

#include <boost/describe/class.hpp>
#include <boost/describe/enum.hpp>
#include <glm/glm.hpp>

#include <cstdint>
#include <random>
#include <vector>

namespace engine {

namespace assets {
struct DataNode;
class ReadContext;
}  // namespace assets

/// A number picked evenly between `min` and `max` (equal for a constant).
struct RandomRange {
    float min = 1.0f;
    float max = 1.0f;

    RandomRange() = default;
    RandomRange(float constant) : min(constant), max(constant) {}
    RandomRange(float low, float high) : min(low), max(high) {}
};
BOOST_DESCRIBE_STRUCT(RandomRange, (), (min, max))
/// Data writes a constant as a number (`startSize: 0.2`) and a range as `{min: 0.1, max: 0.3}`.
void ReadAsset(const assets::DataNode& node, RandomRange& value, assets::ReadContext& context);

/// A colour picked between two (equal for one colour).
struct RandomColor {
    Color min = Color::White();
    Color max = Color::White();

    RandomColor() = default;
    RandomColor(const Color& color) : min(color), max(color) {}
    RandomColor(const Color& low, const Color& high) : min(low), max(high) {}
};
BOOST_DESCRIBE_STRUCT(RandomColor, (), (min, max))
/// Data writes one colour as a colour (`"#FFCC00"`) and two as `{min: ..., max: ...}`.
void ReadAsset(const assets::DataNode& node, RandomColor& value, assets::ReadContext& context);

/// `count` particles at `time` seconds into the effect, `cycles` times, `interval` apart.
struct ParticleBurst {
    float time = 0.0f;
    int count = 10;
    int cycles = 1;
    float interval = 0.1f;
};
BOOST_DESCRIBE_STRUCT(ParticleBurst, (), (time, count, cycles, interval))

/// Where new particles start and which way they fly: from a point or a sphere's volume outwards,
/// or from a disc up its cone (the object's +y) within `angle` degrees of the axis.
enum class EmitterShape { Point, Sphere, Cone };
BOOST_DESCRIBE_ENUM(EmitterShape, Point, Sphere, Cone)

/// Everything a designer sets on an effect.
struct ParticleSettings {
    float duration = 1.0f;  // seconds of one cycle of emission
    bool looping = false;
    bool playOnAwake = true;
    RandomRange startLifetime{1.0f};
    RandomRange startSpeed{2.0f};
    RandomRange startSize{0.2f};
    RandomColor startColor;
    float gravity = 0.0f;  // in units of the world's pull, 9.81 units per second squared, downwards
    float drag = 0.0f;     // share of speed lost per second
    int maxParticles = 200;
    bool worldSpace = true;  // false: particles move with the emitter
    float rateOverTime = 10.0f;
    std::vector<ParticleBurst> bursts;
    EmitterShape shape = EmitterShape::Cone;
    float radius = 0.2f;
    float angle = 25.0f;
    float endSize = 1.0f;        // size at the end of a life, times the start size
    Gradient colorOverLifetime;  // times the start colour
    std::uint32_t seed = 1;      // the same seed gives the same particles
};
BOOST_DESCRIBE_STRUCT(ParticleSettings, (),
                      (duration, looping, playOnAwake, startLifetime, startSpeed, startSize, startColor,
                       gravity, drag, maxParticles, worldSpace, rateOverTime, bursts, shape, radius, angle,
                       endSize, colorOverLifetime, seed))

struct Particle {
    glm::vec3 position{0.0f};
    glm::vec3 velocity{0.0f};
    float age = 0.0f;
    float lifetime = 1.0f;
    float startSize = 1.0f;
    Color startColor;

    float Progress() const { return lifetime > 0.0f ? age / lifetime : 1.0f; }
};

/// The particles of one effect, moved by time. It knows nothing of objects or drawing, so the
/// world's particle system and the interface's can both use it. Settings are passed in with each
/// call, so a designer's change takes effect at once.
class ParticleSimulation {
public:
    void Play(const ParticleSettings& settings);
    /// Ends emission; with `clear` the living particles go too.
    void Stop(bool clear = false);
    void Clear() { _particles.clear(); }
    bool IsPlaying() const { return _playing; }
    /// Playing, or particles still alive.
    bool IsAlive() const { return _playing || !_particles.empty(); }
    /// Seconds into the current cycle.
    float Time() const { return _time; }

    /// Advances by `seconds`; new particles start from `emitter` (the emitter's local to world).
    void Step(float seconds, const glm::mat4& emitter, const ParticleSettings& settings);
    /// Adds `count` particles now.
    void Emit(int count, const glm::mat4& emitter, const ParticleSettings& settings);

    /// Positions are in world space, or in the emitter's when the settings say so.
    const std::vector<Particle>& Particles() const { return _particles; }
    static float SizeOf(const Particle& particle, const ParticleSettings& settings);
    static Color ColorOf(const Particle& particle, const ParticleSettings& settings);

private:
    void Spawn(const glm::mat4& emitter, const ParticleSettings& settings);
    float Pick(const RandomRange& range);
    void Seed(const ParticleSettings& settings);

    std::vector<Particle> _particles;
    std::minstd_rand _random{1};
    bool _seeded = false;
    bool _playing = false;
    float _time = 0.0f;
    float _owed = 0.0f;  // fractional particles of the emission rate, carried to the next step
};

/// A particle effect in the world, drawn as soft round dots that face the camera. Its settings are
/// its own fields. It runs on game time, so it stands still while the game is paused. `Play` and
/// `Stop` reach the effects of child objects too, as one effect is often several.
class ParticleSystem : public Component, public ParticleSettings {
public:
    ParticleSettings& Settings() { return *this; }
    const ParticleSettings& Settings() const { return *this; }

    void Play(bool withChildren = true);
    void Stop(bool withChildren = true, bool clear = false);
    void Clear(bool withChildren = true);
    void Emit(int count);
    bool IsPlaying() const { return _simulation.IsPlaying(); }
    bool IsAlive() const { return _simulation.IsAlive(); }
    const ParticleSimulation& Simulation() const { return _simulation; }

protected:
    void OnEnable() override;
    void Update() override;
    void OnDisable() override { _simulation.Stop(true); }

private:
    template <typename Call>
    void ForEach(bool withChildren, Call&& call);

    ParticleSimulation _simulation;

    BOOST_DESCRIBE_CLASS(ParticleSystem, (ParticleSettings), (), (), ())
};

}  // namespace engine
