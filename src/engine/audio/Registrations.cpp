// The sound component, by class name, so scene and template files can carry it.
#include "engine/assets/Registry.h"
#include "engine/audio/Audio.h"

RAILHEAD_COMPONENT(engine::AudioSource);
