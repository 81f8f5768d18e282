#pragma once

// What workers can mine, and the physics layer that finds it.

#include "engine/scene/Component.h"

#include <boost/describe/class.hpp>

namespace game {

/// The physics layer of everything workers can mine, and its name.
namespace ResourceLayer {
inline constexpr int Index = 8;
inline constexpr const char* Name = "Resource";
}  // namespace ResourceLayer

/// Something workers mine, such as a crystal. Its collider is on the physics layer "Resource";
/// at most two workers are assigned to one at a time.
class ResourceView final : public engine::Component {
public:
    static constexpr int MaxWorkers = 2;

    int Usage = 0;  // workers assigned to it
    bool IsOccupied() const { return Usage > 1; }

    BOOST_DESCRIBE_CLASS(ResourceView, (), (Usage), (), ())
};

}  // namespace game
