/*
 * Turns the forward axis of the light's object into a unit vector.
 */
#include "engine/render/Light.h"

#include "engine/assets/Registry.h"
#include "engine/scene/Transform.h"

namespace engine {

glm::vec3 Light::Direction() const { return glm::normalize(Transform().Forward()); }

}  // namespace engine

RAILHEAD_COMPONENT(engine::Light);
