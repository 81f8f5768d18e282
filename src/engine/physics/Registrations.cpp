// Physics and navigation components, by class name, so scene and template files can carry them.
#include "engine/assets/Registry.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavMeshSurface.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

RAILHEAD_COMPONENT(engine::Rigidbody);
RAILHEAD_COMPONENT(engine::BoxCollider);
RAILHEAD_COMPONENT(engine::SphereCollider);
RAILHEAD_COMPONENT(engine::CapsuleCollider);
RAILHEAD_COMPONENT(engine::NavMeshAgent);
RAILHEAD_COMPONENT(engine::NavMeshSurface);
RAILHEAD_COMPONENT(engine::NavMeshModifier);
