/*
 * Registers RailVehicleViewConfig with the engine, which loads it by name.
 */
#include "game/RailVehicles/RailVehicleViewConfig.h"

RAILHEAD_CONFIG(game::RailVehicleViewConfig);
