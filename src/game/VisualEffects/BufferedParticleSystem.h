#pragma once

// Particle bursts gathered over a frame and played together.

#include "engine/assets/Assets.h"
#include "engine/base/Color.h"
#include "engine/render/Particles.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

#include <boost/describe/class.hpp>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <deque>

namespace game {

/// One request for a burst of particles.
struct PlayBufferedParticlesParams {
    glm::vec3 Position{0.0f};
    glm::quat Rotation{1.0f, 0.0f, 0.0f, 0.0f};
    float Range = 0.0f;  // 0 or less keeps the emitter's own size
    engine::Color Color{0.0f, 0.0f, 0.0f, 0.0f};
    bool HasColor = false;

    PlayBufferedParticlesParams(const glm::vec3& position, const glm::quat& rotation, float range)
        : Position(position), Rotation(rotation), Range(range) {}
    PlayBufferedParticlesParams(const glm::vec3& position, const glm::quat& rotation,
                                const engine::Color& color, float range)
        : Position(position), Rotation(rotation), Range(range), Color(color), HasColor(true) {}
};

/// Bursts of one particle effect wherever they are asked for, without making anything per request:
/// a few copies of the effect are made at the start and reused in turn, and requests wait in a
/// short queue so that a frame restarts each copy at most once.
class BufferedParticleSystem final : public engine::Component {
public:
    /// Queues a burst; a full queue drops it.
    void Play(const PlayBufferedParticlesParams& parameters);
    std::size_t Queued() const { return _buffer.size(); }
    /// The copies, in the order they will next be used.
    std::vector<engine::ParticleSystem*> Copies() const;

protected:
    void Start() override;
    /// Plays what is queued, after every update of the frame.
    void LateUpdate() override;

private:
    void Place(engine::ParticleSystem& copy, const PlayBufferedParticlesParams& request);

    engine::TemplateRef _particleSystemTemplate;
    int _particleSystemCount = 5;
    int _particleBufferSize = 25;

    std::deque<PlayBufferedParticlesParams> _buffer;
    std::deque<engine::Handle<engine::ParticleSystem>> _particleSystems;
    engine::RandomColor _defaultColor{engine::Color::White()};
    engine::RandomRange _defaultSize{1.0f, 1.0f};
    float _defaultRadius = 1.0f;

    BOOST_DESCRIBE_CLASS(BufferedParticleSystem, (), (), (),
                         (_particleSystemTemplate, _particleSystemCount, _particleBufferSize))
};

}  // namespace game
