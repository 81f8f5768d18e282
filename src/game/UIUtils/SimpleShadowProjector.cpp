/*
 * Casts a ray straight down each LateUpdate and places a shadow object where it lands, smaller the
 * higher its caster is.
 */
#include "game/UIUtils/SimpleShadowProjector.h"

#include "engine/assets/Registry.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

#include <algorithm>

RAILHEAD_COMPONENT(game::SimpleShadowProjector);

namespace game {

void SimpleShadowProjector::LateUpdate() {
    engine::GameObject* shadow = _shadowObject.Get();
    auto* physics = World().System<engine::PhysicsWorld>();
    if (!shadow || !physics) return;
    const auto hit = physics->Raycast(Transform().Position(), {0.0f, -1.0f, 0.0f}, _maxDistance, _layerMask,
                                      engine::QueryTriggers::Ignore);
    if (!hit) {
        shadow->SetActive(false);
        return;
    }
    shadow->SetActive(true);
    // Position and rotation are set in world space, so the shadow does not tilt with its caster.
    shadow->Transform().SetPosition(hit->point + _shadowOffset);
    shadow->Transform().SetRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    // With a maximum of 10, a surface 2.5 below gives 0.75. A zero maximum gives size 0 instead of
    // a division by zero.
    const float size =
        _maxDistance > 0.0f ? std::clamp(1.0f - hit->distance / _maxDistance, 0.0f, 1.0f) : 0.0f;
    shadow->Transform().SetLocalScale(glm::vec3(size));
}

}  // namespace game
