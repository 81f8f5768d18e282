#pragma once

// The game scene's hold on the map's objects.

#include "engine/assets/Assets.h"
#include "engine/scene/Component.h"

#include <boost/describe/class.hpp>
#include <glm/glm.hpp>

namespace engine {
class NavMeshSurface;
class Transform;
}  // namespace engine

namespace game {

/// The game scene's hold on the map: where it starts, how wide it is, what builds its navigation
/// mesh and what marks the finish. Chunks and the finish line are made as its children.
class MapGenerationEntryPoint final : public engine::Component {
public:
    /// Its world position is the map's origin: the centre of row 0 of the strip.
    engine::Transform* StartingPoint = nullptr;
    int WidthInBlocs = 11;
    /// Builds the navigation mesh over the chunks (which are below it).
    engine::NavMeshSurface* NavigationSurface = nullptr;
    engine::TemplateRef FinishLineTemplate;
    glm::vec3 FinishVisualOffset{0.0f, 0.1f, 0.7f};

    BOOST_DESCRIBE_CLASS(MapGenerationEntryPoint, (),
                         (StartingPoint, WidthInBlocs, NavigationSurface, FinishLineTemplate,
                          FinishVisualOffset),
                         (), ())
};

}  // namespace game
