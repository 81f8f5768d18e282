// The contexts, by class name, so scene and template files can carry them.
#include "engine/assets/Registry.h"
#include "engine/di/Context.h"

RAILHEAD_COMPONENT(engine::ProjectContext);
RAILHEAD_COMPONENT(engine::SceneContext);
