#include "engine/navigation/NavMeshSurface.h"

#include "engine/base/Log.h"
#include "engine/physics/Collider.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

#include <algorithm>

namespace engine {

namespace {

/// A collider as the box that holds it, in its object's frame.
glm::vec3 BoxSize(const Collider::Shape& shape, const glm::vec3& scale) {
    switch (shape.kind) {
        case Collider::ShapeKind::Box:
            return shape.size * scale;
        case Collider::ShapeKind::Sphere:
            return glm::vec3(2.0f * shape.radius * std::max({scale.x, scale.y, scale.z}));
        case Collider::ShapeKind::Capsule: {
            const int axis = std::clamp(static_cast<int>(shape.size.z), 0, 2);
            glm::vec3 size(2.0f * shape.size.x * std::max({scale.x, scale.y, scale.z}));
            size[axis] = std::max(shape.size.y * scale[axis], size[axis]);
            return size;
        }
    }
    return glm::vec3(0.0f);
}

}  // namespace

std::vector<NavMeshBuildSource> NavMeshSurface::CollectSources() const {
    std::vector<const GameObject*> roots;
    if (collectObjects == Collect::Children) {
        roots.push_back(&Owner());
    } else {
        for (auto* scene : World().Scenes())
            for (auto* root : scene->Roots()) roots.push_back(root);
    }
    std::vector<NavMeshBuildSource> sources;
    for (const GameObject* root : roots)
        if (root->ActiveInHierarchy())
            Gather(*root, root->Parent() ? ModifierOf(*root->Parent()) : nullptr, sources);
    sources.insert(sources.end(), extraSources.begin(), extraSources.end());
    return sources;
}

const NavMeshModifier* NavMeshSurface::ModifierOf(const GameObject& object) {
    for (const GameObject* at = &object; at; at = at->Parent())
        if (const auto* modifier = OwnModifier(*at)) return modifier;
    return nullptr;
}

const NavMeshModifier* NavMeshSurface::OwnModifier(const GameObject& object) {
    // Most objects have none; the list is made only for those that have a disabled one first.
    const auto* first = object.GetComponent<NavMeshModifier>();
    if (!first || first->Enabled()) return first;
    for (auto* candidate : object.GetComponents<NavMeshModifier>())
        if (candidate->Enabled()) return candidate;
    return nullptr;
}

/// The object's colliders and those below it, the nearest enabled modifier handed down the way, so
/// that a map of thousands of objects is walked once.
void NavMeshSurface::Gather(const GameObject& object, const NavMeshModifier* inherited,
                            std::vector<NavMeshBuildSource>& sources) const {
    const NavMeshModifier* own = OwnModifier(object);
    const NavMeshModifier* modifier = own ? own : inherited;
    const bool ignored = modifier && modifier->ignoreFromBuild;  // its children may say otherwise
    // The walk runs over the whole map at every growth, so it gathers nothing on the way.
    if (!ignored && (layerMask & MaskOf(object.Layer())) != 0) {
        const int area = modifier && modifier->overrideArea ? modifier->area : NavMesh::Walkable;
        object.ForEachComponent([&](const Component& component) {
            const auto* collider = dynamic_cast<const Collider*>(&component);
            if (!collider || !collider->Enabled() || collider->isTrigger) return;
            const auto& transform = object.Transform();
            const glm::vec3 scale = glm::abs(transform.LossyScale());
            const glm::quat rotation = transform.Rotation();
            const glm::vec3 center =
                transform.Position() + rotation * (collider->center * transform.LossyScale());
            sources.push_back(
                NavMeshBuildSource::Box(center, BoxSize(collider->Describe(), scale), area, rotation));
        });
    }
    object.ForEachChild([&](const GameObject& child) {
        if (child.ActiveSelf()) Gather(child, modifier, sources);
    });
}

bool NavMeshSurface::BuildNavMesh() {
    auto* mesh = NavMesh::Find(World());
    if (!mesh) {
        log::Error("[{}] There is no navigation mesh to build in this world", DebugName());
        return false;
    }
    return mesh->Build(CollectSources(), settings);
}

}  // namespace engine
