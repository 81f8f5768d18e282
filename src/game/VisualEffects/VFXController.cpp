/*
 * Turns effect requests arriving on the hub's channels into particle bursts, repositioned feedback
 * players or floating texts taken from pools. Construct has to hand over the hub before Awake
 * runs, because Awake makes the pools and ties each channel to its handler. The handlers only
 * choose the effect and which request fields count, then pass on to Burst, PlayAt or FloatText,
 * which log a warning and drop the request when the effect is missing.
 */
#include "game/VisualEffects/VFXController.h"

#include "engine/assets/Registry.h"
#include "engine/base/Log.h"
#include "engine/di/Container.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/FeedbackPlayer.h"
#include "game/VisualEffects/BufferedParticleSystem.h"
#include "game/VisualEffects/VfxEvents.h"
#include "game/VisualEffects/WorldFeedbackVfx.h"
#include "game/VisualEffects/WorldVfxPool.h"

RAILHEAD_COMPONENT(game::VFXController);

namespace game {

VFXController::VFXController() = default;
// Defaulted here, where WorldVfxPool is a complete type: the header only forward-declares it, and
// unique_ptr needs the full type to delete a pool.
VFXController::~VFXController() = default;

void VFXController::Construct(IVfxEvents& events) { _vfxEvents = &events; }

void VFXController::Awake() {
    // Each text template has its own pool below this controller, the damage text's included, so
    // both channels work and a new scene never reuses copies that went with an old one.
    if (_worldExpFeedback)
        _experienceTexts = std::make_unique<WorldVfxPool>(_worldExpFeedback, Owner(), FloatingTextsMadeAhead);
    if (_worldDamageFeedback) {
        if (_worldExpFeedback && _worldDamageFeedback.Id() == _worldExpFeedback.Id())
            _damageTexts = nullptr;  // the same template: the damage texts share the experience pool
        else
            _damageTexts =
                std::make_unique<WorldVfxPool>(_worldDamageFeedback, Owner(), FloatingTextsMadeAhead);
    }
    // Without a hub the pools above still exist, but no request reaches this controller.
    if (!_vfxEvents) return;
    auto& hub = *_vfxEvents;
    auto route = [this](engine::Subject<ShowVfxEvent>& channel,
                        void (VFXController::*handler)(const ShowVfxEvent&)) {
        // Tying the subscription to Lifetime() ends it with the controller, so the captured
        // pointer is not called afterwards.
        channel.Subscribe(Lifetime(),
                          [this, handler](const ShowVfxEvent& request) { (this->*handler)(request); });
    };
    route(hub.OnShowShipHitVfx(), &VFXController::ShowShipHitVfx);
    route(hub.OnShowStoneDestroyVfx(), &VFXController::ShowStoneDestroyVfx);
    route(hub.ShowExplosionVFX(), &VFXController::ShowExplosionParticles);
    route(hub.OnShowTarvelDestroyVfx(), &VFXController::ShowTarvelDestroyVfx);
    route(hub.OnShowTarvelStartVfx(), &VFXController::PlayStartTarvelVfx);
    route(hub.OnShowWorldExpVfx(), &VFXController::ShowWorldCurrencyVfx);
    route(hub.OnShowDamageVfx(), &VFXController::ShowDamageVfx);
    route(hub.OnShowSpawnVfx(), &VFXController::ShowSpawnVfx);
    route(hub.OnShowSparkVfx(), &VFXController::ShowSparkVfx);
    route(hub.OnShowBurnVfx(), &VFXController::ShowBurnVfx);
    route(hub.OnSmokePuffVFX(), &VFXController::ShowSmokeVfx);
}

void VFXController::ShowShipHitVfx(const ShowVfxEvent& r) {
    Burst(_stoneHitParticles, r, true, false, "ship hit");
}
// The one burst that takes the request's colour; its range is ignored, so the emitter keeps its
// own size.
void VFXController::ShowStoneDestroyVfx(const ShowVfxEvent& r) {
    Burst(_stoneDestroyParticles, r, false, true, "stone destroy");
}
void VFXController::ShowExplosionParticles(const ShowVfxEvent& r) {
    Burst(_explosionParticles, r, true, false, "explosion");
}
void VFXController::ShowTarvelDestroyVfx(const ShowVfxEvent& r) { PlayAt(_endTarvelPlayer, r, "travel end"); }
void VFXController::PlayStartTarvelVfx(const ShowVfxEvent& r) {
    PlayAt(_startTarvelPlayer, r, "travel start");
}
void VFXController::ShowWorldCurrencyVfx(const ShowVfxEvent& r) {
    FloatText(_experienceTexts.get(), r, false, "experience");
}
// The damage pool is null when its template is the experience one or is unset; either way the
// experience pool supplies the text.
void VFXController::ShowDamageVfx(const ShowVfxEvent& r) {
    FloatText(_damageTexts ? _damageTexts.get() : _experienceTexts.get(), r, true, "damage");
}
void VFXController::ShowSpawnVfx(const ShowVfxEvent& r) { PlayAt(_spawnShipPlayer, r, "spawn"); }
void VFXController::ShowSparkVfx(const ShowVfxEvent& r) { Burst(_sparkParticles, r, false, false, "spark"); }
void VFXController::ShowBurnVfx(const ShowVfxEvent& r) { Burst(_burnParticles, r, false, false, "burn"); }
void VFXController::ShowSmokeVfx(const ShowVfxEvent& r) {
    Burst(_smokePuffParticles, r, false, false, "smoke puff");
}

// The two flags say which request fields a channel honours. With useRange false, a request with
// Range 4 still plays with 0, the emitter's own size. The colour is passed on only when the
// channel allows it and the request sets ColorOverride.
void VFXController::Burst(BufferedParticleSystem* particles, const ShowVfxEvent& request, bool useRange,
                          bool allowColor, const char* channel) {
    if (!particles) {
        engine::log::Warning("No particles are set for the {} effect", channel);
        return;
    }
    const float range = useRange ? request.Range : 0.0f;
    if (allowColor && request.ColorOverride)
        particles->Play(
            PlayBufferedParticlesParams(request.Position, request.Rotation, request.Color, range));
    else
        particles->Play(PlayBufferedParticlesParams(request.Position, request.Rotation, range));
}

// Moves the one wired player to the request's position, then starts it. Rotation, range, colour
// and text are not used, and a second request moves the same player again rather than adding
// another.
void VFXController::PlayAt(engine::FeedbackPlayer* player, const ShowVfxEvent& request, const char* channel) {
    if (!player) {
        engine::log::Warning("No feedback is set for the {} effect", channel);
        return;
    }
    player->Transform().SetPosition(request.Position);
    player->Play();
}

void VFXController::FloatText(WorldVfxPool* pool, const ShowVfxEvent& request, bool allowColor,
                              const char* channel) {
    // Get hands out the base type, so the cast also yields null when the template's pooled effect
    // is not a text one.
    auto* copy = pool ? dynamic_cast<WorldTextPoolableFeedbackVfx*>(pool->Get()) : nullptr;
    if (!copy) {
        engine::log::Warning("No floating text is set for the {} effect", channel);
        return;
    }
    // Get has already shown the copy, so it is placed before Play sets its text and starts the
    // feedback.
    copy->Transform().SetPosition(request.Position);
    if (allowColor && request.ColorOverride)
        copy->Play(request.Text, request.Color);
    else
        copy->Play(request.Text);
}

}  // namespace game
