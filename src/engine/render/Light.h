#pragma once

// The sun that lights the world.

#include "engine/base/Color.h"
#include "engine/scene/Component.h"

#include <boost/describe/class.hpp>
#include <glm/glm.hpp>

namespace engine {

/// The sun: light from one direction (its object's forward, +z) over the whole world, with a
/// soft ambient light from the sky above and the ground below, and shadows. The renderer uses the
/// first enabled one it finds; with none, the world is lit from above and has no shadows.
class Light : public Component {
public:
    Color color{1.0f, 0.96f, 0.88f, 1.0f};
    float intensity = 1.0f;
    Color skyAmbient{0.52f, 0.58f, 0.68f, 1.0f};
    Color groundAmbient{0.32f, 0.3f, 0.28f, 1.0f};
    bool shadows = true;
    float shadowStrength = 0.6f;   // 1: a shadowed face gets ambient light only
    float shadowDistance = 60.0f;  // shadows fall within this many units of the camera

    glm::vec3 Direction() const;

private:
    BOOST_DESCRIBE_CLASS(Light, (),
                         (color, intensity, skyAmbient, groundAmbient, shadows, shadowStrength,
                          shadowDistance),
                         (), ())
};

}  // namespace engine
