/*
 * Registers the track's scene component so that assets can name it.
 */
#include "game/RailRoads/RailRoadEntryPoint.h"

#include "engine/assets/Registry.h"
#include "game/RailRoads/RailRoadBuildButtonsView.h"
#include "game/RailRoads/RailRoadView.h"

RAILHEAD_COMPONENT(game::RailRoadEntryPoint);
