#pragma once

// The scene component that plays the world effects asked for.

#include "engine/assets/Assets.h"
#include "engine/di/Injection.h"
#include "engine/scene/Component.h"

#include <boost/describe/class.hpp>

#include <memory>

namespace engine {
class FeedbackPlayer;
}

namespace game {

class BufferedParticleSystem;
class IVfxEvents;
class WorldVfxPool;
struct ShowVfxEvent;

/// Plays the world effects asked for on the channels of `IVfxEvents`: each channel goes to the
/// effect the designers wired to it. Floating texts come from pools of ten made at the start
/// (more are made when all are showing); an effect left unset fails only its own requests.
class VFXController final : public engine::Component, public engine::Injectable<VFXController> {
public:
    static constexpr int FloatingTextsMadeAhead = 10;

    VFXController();
    ~VFXController() override;
    void Construct(IVfxEvents& events);

    WorldVfxPool* ExperiencePool() const { return _experienceTexts.get(); }
    WorldVfxPool* DamagePool() const { return _damageTexts.get(); }

protected:
    /// Makes the pools and subscribes every channel; all of it ends with the controller.
    void Awake() override;

private:
    void ShowShipHitVfx(const ShowVfxEvent& request);
    void ShowStoneDestroyVfx(const ShowVfxEvent& request);
    void ShowExplosionParticles(const ShowVfxEvent& request);
    void ShowTarvelDestroyVfx(const ShowVfxEvent& request);
    void PlayStartTarvelVfx(const ShowVfxEvent& request);
    void ShowWorldCurrencyVfx(const ShowVfxEvent& request);
    void ShowDamageVfx(const ShowVfxEvent& request);
    void ShowSpawnVfx(const ShowVfxEvent& request);
    void ShowSparkVfx(const ShowVfxEvent& request);
    void ShowBurnVfx(const ShowVfxEvent& request);
    void ShowSmokeVfx(const ShowVfxEvent& request);

    void Burst(BufferedParticleSystem* particles, const ShowVfxEvent& request, bool useRange, bool allowColor,
               const char* channel);
    void PlayAt(engine::FeedbackPlayer* player, const ShowVfxEvent& request, const char* channel);
    void FloatText(WorldVfxPool* pool, const ShowVfxEvent& request, bool allowColor, const char* channel);

    BufferedParticleSystem* _explosionParticles = nullptr;
    BufferedParticleSystem* _stoneHitParticles = nullptr;
    BufferedParticleSystem* _stoneDestroyParticles = nullptr;
    BufferedParticleSystem* _sparkParticles = nullptr;
    BufferedParticleSystem* _burnParticles = nullptr;
    BufferedParticleSystem* _smokePuffParticles = nullptr;
    engine::FeedbackPlayer* _startTarvelPlayer = nullptr;
    engine::FeedbackPlayer* _endTarvelPlayer = nullptr;
    engine::FeedbackPlayer* _spawnShipPlayer = nullptr;
    engine::TemplateRef _worldExpFeedback;
    engine::TemplateRef _worldDamageFeedback;

    IVfxEvents* _vfxEvents = nullptr;
    std::unique_ptr<WorldVfxPool> _experienceTexts;
    std::unique_ptr<WorldVfxPool> _damageTexts;

    BOOST_DESCRIBE_CLASS(VFXController, (), (), (),
                         (_explosionParticles, _stoneHitParticles, _stoneDestroyParticles, _sparkParticles,
                          _burnParticles, _smokePuffParticles, _startTarvelPlayer, _endTarvelPlayer,
                          _spawnShipPlayer, _worldExpFeedback, _worldDamageFeedback))
};

}  // namespace game
