/*
 * Owns the root objects of a scene and passes ownership on when an object moves between the roots
 * and a parent: Release gives it up, Adopt takes it in. Dead roots stay in the list until
 * FreeDead, so lookups skip them.
 */
#include "engine/scene/Scene.h"

#include "engine/scene/FoundComponents.h"
#include "engine/scene/World.h"

#include <algorithm>

namespace engine {

Scene::Scene(engine::World& world, std::string name) : _world(world), _name(std::move(name)) {}

Scene::~Scene() {
    DestroyAll();
    _roots.clear();
}

GameObject& Scene::CreateObject(std::string name) {
    auto owned = std::make_unique<GameObject>(*this, std::move(name));
    GameObject& object = *owned;
    Adopt(std::move(owned));
    return object;
}

std::vector<GameObject*> Scene::Roots() const {
    std::vector<GameObject*> live;
    live.reserve(_roots.size());
    for (auto& root : _roots)
        if (root->Alive()) live.push_back(root.get());
    return live;
}

GameObject* Scene::FindRoot(std::string_view name) const {
    for (auto& root : _roots)
        if (root->Alive() && root->Name() == name) return root.get();
    return nullptr;
}

// Clears the parent and, for an object from another scene, repoints its whole subtree.
void Scene::Adopt(std::unique_ptr<GameObject> object) {
    HierarchyChanged(_world);
    object->_parent = nullptr;
    if (&object->Scene() != this) object->SetSceneRecursive(*this);
    _roots.push_back(std::move(object));
}

std::unique_ptr<GameObject> Scene::Release(GameObject& object) {
    auto found =
        std::find_if(_roots.begin(), _roots.end(), [&](auto& root) { return root.get() == &object; });
    if (found == _roots.end()) return nullptr;
    HierarchyChanged(_world);
    auto owned = std::move(*found);
    _roots.erase(found);
    return owned;
}

// Unloaded is flagged first, so destroy callbacks already see it. The size is read again each
// step, so roots they create are destroyed as well; a second run finds dead roots, whose Destroy
// returns at once.
void Scene::DestroyAll() {
    *_alive = false;
    HierarchyChanged(_world);
    for (std::size_t i = 0; i < _roots.size(); ++i) _roots[i]->Destroy();
}

void Scene::FreeDead() {
    std::erase_if(_roots, [](auto& root) { return !root->Alive(); });
    for (auto& root : _roots) root->FreeDead();
}

}  // namespace engine
