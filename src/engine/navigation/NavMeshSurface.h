#pragma once

// Components that build the navigation mesh from the scene and change how parts of it count.

#include "engine/navigation/NavMesh.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/scene/Component.h"

#include <boost/describe.hpp>

#include <vector>

namespace engine {

/// Builds the world's `NavMesh` from the scene: the enabled solid colliders on its object and below
/// it (or in every open scene), taken as boxes, plus `extraSources`. Colliders are walkable ground
/// unless a `NavMeshModifier` on them or above them says otherwise.
class NavMeshModifier;

class NavMeshSurface final : public Component {
public:
    enum class Collect { Children, All };
    BOOST_DESCRIBE_NESTED_ENUM(Collect, Children, All)
    Collect collectObjects = Collect::Children;
    LayerMask layerMask = AllLayers;
    NavMeshBuildSettings settings;
    std::vector<NavMeshBuildSource> extraSources;

    /// Builds now; false when nothing walkable was found or there is no navigation mesh to build.
    bool BuildNavMesh();
    std::vector<NavMeshBuildSource> CollectSources() const;

private:
    static const NavMeshModifier* ModifierOf(const GameObject& object);
    static const NavMeshModifier* OwnModifier(const GameObject& object);
    void Gather(const GameObject& object, const NavMeshModifier* inherited,
                std::vector<NavMeshBuildSource>& sources) const;

    BOOST_DESCRIBE_CLASS(NavMeshSurface, (Component), (collectObjects, layerMask, settings), (), ())
};

/// Changes how its object and everything below it go into a `NavMeshSurface` build.
class NavMeshModifier final : public Component {
public:
    bool ignoreFromBuild = false;
    bool overrideArea = false;
    int area = NavMesh::Walkable;

    BOOST_DESCRIBE_CLASS(NavMeshModifier, (Component), (ignoreFromBuild, overrideArea, area), (), ())
};

}  // namespace engine
