/*
 * Registers the workers' base values as a config that can be loaded.
 */
#include "game/Workers/MiningStatConfig.h"

#include "engine/assets/Assets.h"

RAILHEAD_CONFIG(game::MiningStatConfig);
