#pragma once

// A pooled line between moving objects that shrinks and flashes.

#include "core/Pooling/PoolObject.h"
#include "engine/base/Color.h"
#include "engine/render/Gradient.h"
#include "engine/scene/Object.h"
#include "engine/tween/Tween.h"

#include <glm/vec3.hpp>

#include <functional>
#include <optional>
#include <span>
#include <vector>

namespace engine {
class LineRenderer;
}

namespace core {

class TransformLineRenderer;

/// A pooled line between moving objects, with a width that shrinks away and a colour that flashes
/// back to the line's own. It rests with its initial width and colours, no points and no tracking.
/// Its animations run on game time and end with the object.
class TransformLineRendererPoolObject final : public PoolObject {
public:
    void Deactivate() override;

    void Draw();
    /// A still line that thins from `size` to nothing over `duration`, then returns itself and
    /// calls `onComplete`.
    void Play(std::span<const glm::vec3> positions, float duration, float size,
              std::function<void()> onComplete = nullptr);
    /// A line at its initial width that follows the objects.
    void PlayContinous(std::span<engine::GameObject* const> points);
    /// A still line at its initial width.
    void PlayContinous(std::span<const glm::vec3> positions);
    /// Flashes `startColor` and eases back to the line's first colour, elastically.
    void PlayColor(const engine::Color& startColor, float duration);
    /// Thins the line away over `duration`, finishes the colour, stops following, then calls
    /// `onComplete` and, when asked, returns itself.
    void StopOverTime(float duration, std::function<void()> onComplete = nullptr, bool returnToPool = true);
    void StopImmediately(bool returnToPool);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void TakeInitialLook();
    void ResetLine();
    engine::LineRenderer* Line() const;
    /// Plays `tween` on the world's tweens, or shows its end at once where there are none.
    engine::Tween Run(engine::Tween tween);

    engine::Handle<TransformLineRenderer> _transformLineRenderer;
    std::optional<float> _initialSize;
    std::vector<engine::Gradient::ColorKey> _initialColorKeys;
    std::vector<engine::Gradient::AlphaKey> _initialAlphaKeys;
    engine::Tween _tween, _colorTween;

    BOOST_DESCRIBE_CLASS(TransformLineRendererPoolObject, (PoolObject), (), (), (_transformLineRenderer))
};

}  // namespace core
