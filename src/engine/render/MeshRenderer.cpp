/*
 * Hands the mesh and batch components to the component macro.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/assets/Registry.h"

RAILHEAD_COMPONENT(engine::MeshRenderer);
RAILHEAD_COMPONENT(engine::StaticBatch);
