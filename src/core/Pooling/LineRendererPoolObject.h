#pragma once

// A pooled line that returns after its time.

#include "core/Pooling/PoolObject.h"
#include "engine/scene/Object.h"

#include <glm/vec3.hpp>

#include <span>

namespace engine {
class LineRenderer;
}

namespace core {

/// A pooled line drawn for a while: it gives itself back after its time, and rests with no points.
class LineRendererPoolObject final : public PoolObject {
public:
    void Deactivate() override;
    /// Draws through `positions` and returns after `duration` seconds of game time.
    void Play(std::span<const glm::vec3> positions, float duration);

private:
    engine::Handle<engine::LineRenderer> _lineRenderer;

    BOOST_DESCRIBE_CLASS(LineRendererPoolObject, (PoolObject), (), (), (_lineRenderer))
};

}  // namespace core
