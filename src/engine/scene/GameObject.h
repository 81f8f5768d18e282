#pragma once

// A node of a scene: transform, layer, children and components.

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"

#include <concepts>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Scene;
class World;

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
            if (component->Alive())
                if (auto* typed = dynamic_cast<T*>(component.get())) return typed;
        return nullptr;
    }
    template <typename T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> found;
        for (auto& component : _components)
            if (component->Alive())
                if (auto* typed = dynamic_cast<T*>(component.get())) found.push_back(typed);
        return found;
    }
    /// Depth first, this object included.
    template <typename T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !ActiveInHierarchy()) return nullptr;
        return FindInChildren<T>(includeInactive);
    }
    template <typename T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> found;
        VisitDepthFirst(includeInactive, [&](const GameObject& object) {
            for (auto& component : object._components)
                if (component->Alive())
                    if (auto* typed = dynamic_cast<T*>(component.get())) found.push_back(typed);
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
    /// Calls `visit` with each live component in order, without gathering them first: for walks
    /// that run every frame and change nothing.
    template <typename Visit>
    void ForEachComponent(Visit&& visit) const {
        for (auto& component : _components)
            if (component->Alive()) visit(*component);
    }
    /// The same for the live children.
    template <typename Visit>
    void ForEachChild(Visit&& visit) const {
        for (auto& child : _children)
            if (child->Alive()) visit(static_cast<const GameObject&>(*child));
    }

    /// Visits this object and its live descendants in hierarchy order; inactive branches only when asked.
    template <typename Visit>
    void VisitDepthFirst(bool includeInactive, Visit&& visit) const {
        if (!Alive() || (!includeInactive && !ActiveInHierarchy())) return;
        VisitBelow(includeInactive, visit);
    }

    /// Removes this object, its children and their components now; memory goes at the end of the frame.
    void Destroy();

    /// Changes whenever this object or one beneath it is switched on or off, destroyed, gains,
    /// loses or reorders children, gains or loses a component, or has a component enabled or
    /// disabled: a walk over the branch that depends on nothing else need not be repeated while it
    /// stays the same. Moves and the components' own fields do not count.
    std::uint64_t BranchVersion() const { return _branchVersion; }

private:
    friend class Scene;
    friend class World;
    friend class Component;
    friend class Transform;

    // The walks below an object already found to be live, and active when that is asked: each child
    // then needs only its own flags, where asking every object for its whole chain of parents made
    // a search of the world cost its size times its depth.
    bool Walked(bool includeInactive) const { return Alive() && (includeInactive || _activeSelf); }
    template <typename Visit>
    void VisitBelow(bool includeInactive, Visit& visit) const {
        visit(*this);
        for (std::size_t i = 0; i < _children.size(); ++i)
            if (_children[i]->Walked(includeInactive)) _children[i]->VisitBelow(includeInactive, visit);
    }
    template <typename T>
    T* FindInChildren(bool includeInactive) const {
        if (auto* own = GetComponent<T>()) return own;
        for (std::size_t i = 0; i < _children.size(); ++i)
            if (_children[i]->Walked(includeInactive))
                if (auto* found = _children[i]->template FindInChildren<T>(includeInactive)) return found;
        return nullptr;
    }

    // Tells the world's searches and every branch this object lies in that the hierarchy changed;
    // the second tells only the branches.
    void Changed();
    void BranchChanged();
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
    std::uint64_t _branchVersion = 0;
};

}  // namespace engine
