/*
 * Registers the map's entry point, a plain data holder, as a component.
 */
#include "game/MapGeneration/MapGenerationEntryPoint.h"

#include "engine/assets/Registry.h"
#include "engine/navigation/NavMeshSurface.h"

RAILHEAD_COMPONENT(game::MapGenerationEntryPoint);
