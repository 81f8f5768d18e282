// Kept apart from the container's own source so that code using the container without scenes
// does not pull in the scene.
#include "engine/di/Container.h"

#include "engine/scene/GameObject.h"

namespace engine {

void Container::Inject(Component& component) {
    if (auto* injectable = dynamic_cast<IInjectable*>(&component)) injectable->InjectFrom(*this);
}

void Container::InjectGameObject(GameObject& object) {
    std::vector<Component*> components;
    object.VisitDepthFirst(true, [&](const GameObject& at) {
        for (auto* component : at.Components()) components.push_back(component);
    });
    // Collected first: a Construct method may add or remove objects.
    for (auto* component : components)
        if (component->Alive()) Inject(*component);
}

}  // namespace engine
