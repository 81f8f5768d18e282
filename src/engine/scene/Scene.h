#pragma once

// A loaded scene and the objects it owns.

#include "engine/scene/GameObject.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class World;

/// A loaded scene: a named forest of game objects. The world owns it; unloading destroys every
/// object in it.
class Scene {
public:
    Scene(engine::World& world, std::string name);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& Name() const { return _name; }
    engine::World& World() const { return _world; }
    bool Loaded() const { return *_alive; }
    std::weak_ptr<bool> Token() const { return _alive; }

    GameObject& CreateObject(std::string name);
    /// Live root objects in order.
    std::vector<GameObject*> Roots() const;
    GameObject* FindRoot(std::string_view name) const;

    /// Called for every tree made from a template in this scene, after it is built and before it
    /// wakes: the scene's context injects its components here.
    void SetTemplateInjector(std::function<void(GameObject&)> injector) {
        _templateInjector = std::move(injector);
    }
    const std::function<void(GameObject&)>& TemplateInjector() const { return _templateInjector; }

    /// Every live component of type T in hierarchy order.
    template <typename T>
    std::vector<T*> FindAll(bool includeInactive = false) const {
        std::vector<T*> found;
        for (auto* root : Roots())
            for (auto* component : root->GetComponentsInChildren<T>(includeInactive))
                found.push_back(component);
        return found;
    }

private:
    friend class World;
    friend class GameObject;

    void Adopt(std::unique_ptr<GameObject> object);
    std::unique_ptr<GameObject> Release(GameObject& object);
    void DestroyAll();
    void FreeDead();

    engine::World& _world;
    std::string _name;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
    std::vector<std::unique_ptr<GameObject>> _roots;
    std::function<void(GameObject&)> _templateInjector;
};

}  // namespace engine
