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
    for (const GameObject* root : roots) {
        root->VisitDepthFirst(false, [&](const GameObject& object) {
            if ((layerMask & MaskOf(object.Layer())) == 0) return;
            const NavMeshModifier* modifier = nullptr;
            for (const GameObject* at = &object; at && !modifier; at = at->Parent())
                for (auto* candidate : at->GetComponents<NavMeshModifier>())
                    if (candidate->Enabled()) modifier = candidate;
            if (modifier && modifier->ignoreFromBuild) return;
            const int area = modifier && modifier->overrideArea ? modifier->area : NavMesh::Walkable;
            for (auto* collider : object.GetComponents<Collider>()) {
                if (!collider->ActiveAndEnabled() || collider->isTrigger) continue;
                const auto& transform = object.Transform();
                const glm::vec3 scale = glm::abs(transform.LossyScale());
                const glm::quat rotation = transform.Rotation();
                const glm::vec3 center =
                    transform.Position() + rotation * (collider->center * transform.LossyScale());
                sources.push_back(
                    NavMeshBuildSource::Box(center, BoxSize(collider->Describe(), scale), area, rotation));
            }
        });
    }
    sources.insert(sources.end(), extraSources.begin(), extraSources.end());
    return sources;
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
