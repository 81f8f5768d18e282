#pragma once

// Pooled particle effects, one-shot and looping.

#include "core/Pooling/PoolObject.h"
#include "engine/render/Particles.h"
#include "engine/scene/Object.h"

#include <optional>

namespace core {

/// A pooled one-shot effect: it plays when handed out and gives itself back after its duration.
/// A start colour set for one use is undone when it is returned.
class ParticleSystemPoolObject final : public PoolObject {
public:
    void Activate() override;
    void Deactivate() override;

    engine::ParticleSystem* GetParticleSystem() const { return _particleSystem.Get(); }
    engine::RandomColor GetStartColor() const;
    void SetStartColor(const engine::Color& color);

protected:
    void Awake() override;

private:
    void TakeOriginalColor();

    engine::Handle<engine::ParticleSystem> _particleSystem;
    std::optional<engine::RandomColor> _originalColor;  // as the template set it

    BOOST_DESCRIBE_CLASS(ParticleSystemPoolObject, (PoolObject), (), (), (_particleSystem))
};

/// A pooled looping effect: it plays while out and returns only when asked.
class ParticleSystemLoopPoolObject final : public PoolObject {
public:
    void Activate() override;
    void Deactivate() override;
    void Play();
    void Stop(bool returnToPool);

private:
    engine::Handle<engine::ParticleSystem> _particleSystem;

    BOOST_DESCRIBE_CLASS(ParticleSystemLoopPoolObject, (PoolObject), (), (), (_particleSystem))
};

}  // namespace core
