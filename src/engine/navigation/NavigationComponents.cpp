// Lets scene and template files name the navigation components.

#include "engine/assets/Registry.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavMeshSurface.h"

RAILHEAD_COMPONENT(engine::NavMeshAgent);
RAILHEAD_COMPONENT(engine::NavMeshSurface);
RAILHEAD_COMPONENT(engine::NavMeshModifier);
