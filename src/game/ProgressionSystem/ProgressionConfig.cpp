/*
 * Registers the payout's designer values with the engine as a config.
 */
#include "game/ProgressionSystem/ProgressionConfig.h"

#include "engine/assets/Assets.h"

RAILHEAD_CONFIG(game::ProgressionConfig);
