/*
 * Lends out a line that shrinks away over a time, or stays until it is stopped, with an optional
 * colour change on top. The follower component looks after the points, while width and colour are
 * animated here by two independent tweens. The template's look is stored before the first change,
 * and `ResetLine` puts it back on each return, so one use doesn't show in the next. Tween
 * callbacks hold a handle instead of `this`, because the object may be gone when they run.
 */
#include "core/Pooling/TransformLineRendererPoolObject.h"

#include "core/Pooling/TransformLineRenderer.h"
#include "engine/assets/Registry.h"
#include "engine/render/LineRenderer.h"
#include "engine/scene/World.h"
#include "engine/tween/Tweens.h"

#include <algorithm>

RAILHEAD_COMPONENT(core::TransformLineRendererPoolObject);

namespace core {

engine::LineRenderer* TransformLineRendererPoolObject::Line() const {
    auto* follower = _transformLineRenderer.Get();
    return follower ? follower->GetLineRenderer() : nullptr;
}

void TransformLineRendererPoolObject::Awake() { TakeInitialLook(); }

// `_initialSize` doubles as the mark that the look has been taken. While there is no line yet it
// stays empty, so a later call tries again; once set, an animated width or colour can't replace
// the stored look.
void TransformLineRendererPoolObject::TakeInitialLook() {
    if (_initialSize) return;
    if (auto* line = Line()) {
        _initialSize = line->widthMultiplier;
        _initialColorKeys = line->colorGradient.colorKeys;
        _initialAlphaKeys = line->colorGradient.alphaKeys;
    }
}

// Without a tween system the completion callbacks run inside this call, so an object started with
// `Play` may be back in its pool before `Play` returns.
engine::Tween TransformLineRendererPoolObject::Run(engine::Tween tween) {
    if (auto* tweens = World().System<engine::Tweens>()) return tweens->Play(Lifetime(), std::move(tween));
    tween.Complete();  // no tweens in this world: straight to the end
    return {};
}

void TransformLineRendererPoolObject::Draw() {
    if (auto* follower = _transformLineRenderer.Get()) follower->Draw();
}

// The width runs from `size` down to 0 and the object then returns itself. `onComplete` comes
// after the return, and is called even if the object has gone by then.
void TransformLineRendererPoolObject::Play(std::span<const glm::vec3> positions, float duration, float size,
                                           std::function<void()> onComplete) {
    TakeInitialLook();
    _tween.Kill();
    _transformLineRenderer->StartWith(positions);
    engine::Handle<TransformLineRendererPoolObject> self(this);
    _tween = Run(engine::Tween::FromTo<float>(size, 0.0f, duration, [self](float width) {
                     if (auto* line = self ? self->Line() : nullptr) line->widthMultiplier = width;
                 }).OnComplete([self, onComplete = std::move(onComplete)] {
        if (auto* object = self.Get()) object->ReturnToPool();
        if (onComplete) onComplete();
    }));
}

void TransformLineRendererPoolObject::PlayContinous(std::span<engine::GameObject* const> points) {
    TakeInitialLook();
    // An earlier `Play` or `StopOverTime` may have left the width at 0, so the template's width is
    // put back before the line is shown.
    if (auto* line = Line()) line->widthMultiplier = _initialSize.value_or(line->widthMultiplier);
    _transformLineRenderer->StartWith(points);
}

void TransformLineRendererPoolObject::PlayContinous(std::span<const glm::vec3> positions) {
    TakeInitialLook();
    if (auto* line = Line()) line->widthMultiplier = _initialSize.value_or(line->widthMultiplier);
    _transformLineRenderer->StartWith(positions);
}

void TransformLineRendererPoolObject::PlayColor(const engine::Color& startColor, float duration) {
    TakeInitialLook();
    _colorTween.Kill();
    // The fade ends on the template's first colour key, or on white if it has none.
    const engine::Color endColor =
        _initialColorKeys.empty() ? engine::Color::White() : _initialColorKeys.front().color;
    engine::Handle<TransformLineRendererPoolObject> self(this);
    auto colorKeys = _initialColorKeys;
    auto alphaKeys = _initialAlphaKeys;
    if (colorKeys.empty()) colorKeys.push_back({endColor, 0.0f});
    _colorTween = Run(engine::Tween::FromTo<double>(0.0, 1.0, duration, [=](double t) {
                          auto* line = self ? self->Line() : nullptr;
                          if (!line) return;
                          // The elastic ease overshoots; the colour stays between its two ends.
                          const engine::Color c = engine::Lerp(startColor, endColor, std::clamp(t, 0.0, 1.0));
                          engine::Gradient gradient;
                          gradient.colorKeys = colorKeys;
                          // Every key gets the same colour, so the whole line changes evenly. A
                          // template gradient from red to blue therefore ends all red, and gets
                          // its blue back only in `ResetLine`.
                          for (auto& key : gradient.colorKeys) key.color = c;
                          gradient.alphaKeys = alphaKeys;
                          line->colorGradient = gradient;
                      }).SetEase(engine::Ease::InElastic));
}

// Shrinks the line from its present width, so a stop in the middle of a `Play` goes on from where
// that had got to. The follower keeps tracking until the width reaches 0.
void TransformLineRendererPoolObject::StopOverTime(float duration, std::function<void()> onComplete,
                                                   bool returnToPool) {
    _tween.Kill();
    engine::Handle<TransformLineRendererPoolObject> self(this);
    const float from = Line() ? Line()->widthMultiplier : 0.0f;
    _tween = Run(engine::Tween::FromTo<float>(from, 0.0f, duration,
                                              [self](float width) {
                                                  if (auto* line = self ? self->Line() : nullptr)
                                                      line->widthMultiplier = width;
                                              })
                     .SetEase(engine::Ease::InQuint)
                     .OnComplete([self, returnToPool, onComplete = std::move(onComplete)] {
                         auto* object = self.Get();
                         if (!object) return;
                         // A colour change still running is taken to its end, so it doesn't go on
                         // after the line has stopped.
                         if (object->_colorTween.IsActive()) object->_colorTween.Complete();
                         if (auto* follower = object->_transformLineRenderer.Get()) follower->Stop();
                         if (onComplete) onComplete();
                         // `self` is asked again because `onComplete` may have destroyed the
                         // object. Unlike in `Play`, the callback runs before the return, while
                         // the object is still out.
                         if (returnToPool && self) self->ReturnToPool();
                     }));
}

// Puts the template's look back at once and calls no completion callback of its own. Without
// `returnToPool` the object stays out, with its points where they were last drawn.
void TransformLineRendererPoolObject::StopImmediately(bool returnToPool) {
    ResetLine();
    if (auto* follower = _transformLineRenderer.Get()) follower->Stop();
    if (returnToPool) ReturnToPool();
}

// The tweens are ended first, or their next step would write over the restored width and colours.
void TransformLineRendererPoolObject::ResetLine() {
    _tween.Kill();
    _colorTween.Kill();
    TakeInitialLook();
    auto* line = Line();
    if (!line) return;
    line->colorGradient.colorKeys = _initialColorKeys;
    line->colorGradient.alphaKeys = _initialAlphaKeys;
    if (_initialSize) line->widthMultiplier = *_initialSize;
}

void TransformLineRendererPoolObject::Deactivate() {
    ResetLine();
    // The empty list of objects sets the line to no points and also drops the follower's handles;
    // an empty list of positions would keep those.
    if (auto* follower = _transformLineRenderer.Get())
        follower->StartWith(std::span<engine::GameObject* const>{});
    PoolObject::Deactivate();
}

// The base class still has to run, as it ends the timed returns.
void TransformLineRendererPoolObject::OnDestroy() {
    _tween.Kill();
    _colorTween.Kill();
    PoolObject::OnDestroy();
}

}  // namespace core
