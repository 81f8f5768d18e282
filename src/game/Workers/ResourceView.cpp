/*
 * Registers the component that marks what workers can mine.
 */
#include "game/Workers/ResourceView.h"

#include "engine/assets/Registry.h"

RAILHEAD_COMPONENT(game::ResourceView);
