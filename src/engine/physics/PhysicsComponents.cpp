// Lets scene and template files name the physics components.

#include "engine/assets/Registry.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

RAILHEAD_COMPONENT(engine::Rigidbody);
RAILHEAD_COMPONENT(engine::BoxCollider);
RAILHEAD_COMPONENT(engine::SphereCollider);
RAILHEAD_COMPONENT(engine::CapsuleCollider);
