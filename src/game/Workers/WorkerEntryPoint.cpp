/*
 * Passes the worker entry point to the engine's component macro.
 */
#include "game/Workers/WorkerEntryPoint.h"

#include "engine/assets/Registry.h"

RAILHEAD_COMPONENT(game::WorkerEntryPoint);
