#pragma once

#include "engine/navigation/NavMesh.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/scene/Component.h"

#include <vector>

namespace engine {

/// Builds the world's `NavMesh` from the scene: the enabled solid colliders on its object and below
/// it (or in every open scene), taken as boxes, plus `extraSources`. Colliders are walkable ground
/// unless a `NavMeshModifier` on them or above them says otherwise.
class NavMeshSurface final : public Component {
public:
    enum class Collect { Children, All };
    Collect collectObjects = Collect::Children;
    LayerMask layerMask = AllLayers;
    NavMeshBuildSettings settings;
    std::vector<NavMeshBuildSource> extraSources;

    /// Builds now; false when nothing walkable was found or there is no navigation mesh to build.
    bool BuildNavMesh();
    std::vector<NavMeshBuildSource> CollectSources() const;
};

/// Changes how its object and everything below it go into a `NavMeshSurface` build.
class NavMeshModifier final : public Component {
public:
    bool ignoreFromBuild = false;
    bool overrideArea = false;
    int area = NavMesh::Walkable;
};

}  // namespace engine
