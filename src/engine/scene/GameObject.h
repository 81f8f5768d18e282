#pragma once

// A node of a scene: transform, layer, children and components.

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"

#include <array>
#include <atomic>
#include <concepts>
#include <cstdint>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

namespace engine {

class Scene;
class World;

/// Whether a component is a T, remembered by its class: a failed `dynamic_cast` compares class
/// names along the whole hierarchy, and searches for components ask it thousands of times a frame.
/// Each slot holds a class's address with the answer in its lowest bit, in one word, so threads
/// that search at once never read half an answer.
template <typename T>
bool IsA(const Component& component) {
    static std::array<std::atomic<std::uintptr_t>, 32> known{};
    const auto type = reinterpret_cast<std::uintptr_t>(&typeid(component));
    std::atomic<std::uintptr_t>& slot = known[(type >> 4) % known.size()];
    const std::uintptr_t seen = slot.load(std::memory_order_relaxed);
    if ((seen & ~std::uintptr_t{1}) == type) return (seen & 1) != 0;
    const bool is = dynamic_cast<const T*>(&component) != nullptr;
    slot.store(type | (is ? 1 : 0), std::memory_order_relaxed);
    return is;
}

/// A node of a scene: a name, a transform, a layer, children and components. Its scene (or its
/// parent) owns it. Deactivating it hides it and its children from updates, input and drawing;
/// destroying it does the same at once and frees it at the end of the frame.
class GameObject final : public Object {
public:
    GameObject(engine::Scene& scene, std::string name);
    ~GameObject() override;

    const std::string& Name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }
    std::string DebugName() const override { return _name; }

    engine::Transform& Transform() { return _transform; }
    const engine::Transform& Transform() const { return _transform; }
    engine::Scene& Scene() const { return *_scene; }
    engine::World& World() const;

    int Layer() const { return _layer; }
    void SetLayer(int layer) { _layer = layer; }
    const std::string& Tag() const { return _tag; }
    void SetTag(std::string tag) { _tag = std::move(tag); }

    bool ActiveSelf() const { return _activeSelf; }
    bool ActiveInHierarchy() const;
    void SetActive(bool active);

    GameObject* Parent() const { return _parent; }
    /// Moves this object under `parent` (or to the scene's roots), keeping its local transform.
    void SetParent(GameObject* parent);
    /// Makes a child object. It is awake at once when this object is active.
    GameObject& AddChild(std::string name);
    /// Live children in order.
    std::vector<GameObject*> Children() const;
    std::size_t ChildCount() const;
    GameObject* FindChild(std::string_view name) const;
    /// A descendant by a path of names, "Panel/Title/Text".
    GameObject* FindByPath(std::string_view path) const;
    /// Index among its live siblings.
    int SiblingIndex() const;
    void SetSiblingIndex(int index);

    template <std::derived_from<Component> T, typename... Args>
    T& AddComponent(Args&&... args) {
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T& component = *owned;
        Attach(std::move(owned));
        return component;
    }
    /// Adds a component made elsewhere (by a template or a factory).
    Component& AddComponent(std::unique_ptr<Component> component);

    template <typename T>
    T* GetComponent() const {
        for (auto& component : _components)
            if (component->Alive() && IsA<T>(*component)) return dynamic_cast<T*>(component.get());
        return nullptr;
    }
    template <typename T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> found;
        for (auto& component : _components)
            if (component->Alive() && IsA<T>(*component)) found.push_back(dynamic_cast<T*>(component.get()));
        return found;
    }
    /// Depth first, this object included.
    template <typename T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !ActiveInHierarchy()) return nullptr;
        if (auto* own = GetComponent<T>()) return own;
        for (auto* child : Children())
            if (auto* found = child->GetComponentInChildren<T>(includeInactive)) return found;
        return nullptr;
    }
    template <typename T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> found;
        VisitDepthFirst(includeInactive, [&](const GameObject& object) {
            for (auto* component : object.GetComponents<T>()) found.push_back(component);
        });
        return found;
    }
    template <typename T>
    T* GetComponentInParent() const {
        for (const GameObject* at = this; at; at = at->_parent)
            if (auto* found = at->GetComponent<T>()) return found;
        return nullptr;
    }
    std::vector<Component*> Components() const;

    /// Visits this object and its live descendants in hierarchy order; inactive branches only when asked.
    template <typename Visit>
    void VisitDepthFirst(bool includeInactive, Visit&& visit) const {
        if (!Alive() || (!includeInactive && !ActiveInHierarchy())) return;
        visit(*this);
        for (std::size_t i = 0; i < _children.size(); ++i)
            _children[i]->VisitDepthFirst(includeInactive, visit);
    }

    /// Removes this object, its children and their components now; memory goes at the end of the frame.
    void Destroy();

private:
    friend class Scene;
    friend class World;
    friend class Component;

    void Attach(std::unique_ptr<Component> component);
    void PropagateActive(bool wasActive);
    void Activated();
    void Deactivated();
    void ActivateComponent(Component& component);
    void DestroyComponent(Component& component);
    void SetSceneRecursive(engine::Scene& scene);
    void FreeDead();

    engine::Scene* _scene;
    std::string _name;
    engine::Transform _transform;
    int _layer = 0;
    std::string _tag;
    bool _activeSelf = true;
    GameObject* _parent = nullptr;
    std::vector<std::unique_ptr<GameObject>> _children;
    std::vector<std::unique_ptr<Component>> _components;
};

}  // namespace engine
