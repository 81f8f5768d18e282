// The pooled kinds of effects: animations, lines and particles.
#include "core/Pooling/AnimatorPoolObject.h"
#include "core/Pooling/LineRendererPoolObject.h"
#include "core/Pooling/ParticleSystemPoolObject.h"
#include "engine/anim/Animator.h"
#include "engine/assets/Registry.h"
#include "engine/render/LineRenderer.h"
#include "engine/ui/Text.h"

RAILHEAD_COMPONENT(core::AnimatorPoolObject);
RAILHEAD_COMPONENT(core::AnimatorWithTextPoolObject);
RAILHEAD_COMPONENT(core::LineRendererPoolObject);
RAILHEAD_COMPONENT(core::ParticleSystemPoolObject);
RAILHEAD_COMPONENT(core::ParticleSystemLoopPoolObject);

namespace core {

// The length is read after `Play`, since it is asked of the layer's current state and not of the
// name.
void AnimatorPoolObject::PlayAnimation(std::string_view animationName) {
    _animator->Play(animationName, _animatorDefaultLayer);
    ReturnAfter(_animator->GetCurrentStateInfo(_animatorDefaultLayer).length);
}

void AnimatorWithTextPoolObject::PlayAnimation(std::string_view animationName, std::string_view text) {
    _text->text = std::string(text);
    AnimatorPoolObject::PlayAnimation(animationName);
}

// Dropping the points keeps the last line from showing when the object is next handed out.
void LineRendererPoolObject::Deactivate() {
    PoolObject::Deactivate();
    if (auto* line = _lineRenderer.Get()) line->SetPositionCount(0);
}

void LineRendererPoolObject::Play(std::span<const glm::vec3> positions, float duration) {
    _lineRenderer->SetPositions(positions);
    ReturnAfter(duration);
}

void ParticleSystemPoolObject::Awake() { TakeOriginalColor(); }

// Stores the colour once only. Each step that could change or restore the colour calls this first,
// so the stored value comes from before the first `SetStartColor`, even if that runs ahead of
// `Awake`.
void ParticleSystemPoolObject::TakeOriginalColor() {
    if (!_originalColor)
        if (auto* effect = _particleSystem.Get()) _originalColor = effect->startColor;
}

// The owner is switched on before the effect plays. An effect with a duration of 2 taken out at
// game time 10 goes back at the first check from 12 on.
void ParticleSystemPoolObject::Activate() {
    TakeOriginalColor();
    PoolObject::Activate();
    if (auto* effect = _particleSystem.Get()) {
        effect->Play();
        ReturnAfter(effect->duration);
    }
}

// If the effect has gone, the object still goes to rest.
void ParticleSystemPoolObject::Deactivate() {
    TakeOriginalColor();
    if (auto* effect = _particleSystem.Get()) {
        if (_originalColor) effect->startColor = *_originalColor;
        effect->Stop();
    }
    PoolObject::Deactivate();
}

engine::RandomColor ParticleSystemPoolObject::GetStartColor() const { return _particleSystem->startColor; }

void ParticleSystemPoolObject::SetStartColor(const engine::Color& color) {
    TakeOriginalColor();
    _particleSystem->startColor = engine::RandomColor(color);
}

// No timed return is set here, so the object stays out until someone returns it.
void ParticleSystemLoopPoolObject::Activate() {
    PoolObject::Activate();
    _particleSystem->Play();
}

void ParticleSystemLoopPoolObject::Deactivate() {
    if (auto* effect = _particleSystem.Get()) effect->Stop();
    PoolObject::Deactivate();
}

void ParticleSystemLoopPoolObject::Play() { _particleSystem->Play(); }

// With `returnToPool` false the object stays out and active, and `Play` can start it again.
void ParticleSystemLoopPoolObject::Stop(bool returnToPool) {
    _particleSystem->Stop();
    if (returnToPool) ReturnToPool();
}

}  // namespace core
