#pragma once

// A flat shadow under a scene object.

#include "engine/physics/PhysicsTypes.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

#include <boost/describe/class.hpp>
#include <glm/vec3.hpp>

namespace engine {
class GameObject;
}

namespace game {

/// A blob shadow: each frame it looks straight down from its object, up to `_maxDistance`, and
/// lays its shadow on what it finds, full size on the ground and shrinking to nothing at the
/// greatest height. With nothing below, the shadow hides.
class SimpleShadowProjector final : public engine::Component {
protected:
    void LateUpdate() override;

private:
    engine::Handle<engine::GameObject> _shadowObject;
    float _maxDistance = 10.0f;
    engine::LayerMask _layerMask = engine::AllLayers;
    glm::vec3 _shadowOffset{0.0f, 0.01f, 0.0f};

    BOOST_DESCRIBE_CLASS(SimpleShadowProjector, (), (), (),
                         (_shadowObject, _maxDistance, _layerMask, _shadowOffset))
};

}  // namespace game
