/*
 * Keeps the tree of game objects: who owns whom, which objects are effectively active, and when
 * components wake, sleep and die. Switching and reparenting read the active state before the edit,
 * and PropagateActive compares it with the state afterwards, running callbacks down the branch
 * only when it flipped. Destroying marks things dead but leaves them in their vectors until
 * FreeDead, so references held by a running callback stay valid and lookups have to skip the dead.
 */
#include "engine/scene/GameObject.h"

#include "engine/scene/FoundComponents.h"
#include "engine/scene/Scene.h"
#include "engine/scene/World.h"

#include <algorithm>

namespace engine {

GameObject::GameObject(engine::Scene& scene, std::string name)
    : _scene(&scene), _name(std::move(name)), _transform(*this) {}

GameObject::~GameObject() {
    // Children and components go with their object; by now all of them are dead.
    _components.clear();
    _children.clear();
}

World& GameObject::World() const { return _scene->World(); }

bool GameObject::ActiveInHierarchy() const {
    for (const GameObject* at = this; at; at = at->_parent)
        if (!at->Alive() || !at->_activeSelf) return false;
    return true;
}

void GameObject::SetActive(bool active) {
    if (_activeSelf == active || !Alive()) return;
    const bool wasActive = ActiveInHierarchy();
    _activeSelf = active;
    Changed();
    PropagateActive(wasActive);
}

// Under an inactive parent the state is false before and after, so switching a child there runs no
// callbacks. Only waking can be deferred; going inactive takes effect at once, even while wakes
// are held.
void GameObject::PropagateActive(bool wasActive) {
    const bool nowActive = ActiveInHierarchy();
    if (nowActive == wasActive) return;
    if (nowActive) {
        if (World().WakeHeld()) {
            World().DeferWake(*this);
            return;
        }
        Activated();
    } else {
        Deactivated();
    }
}

void GameObject::Activated() {
    // Callbacks may add components or switch the object off, so the size and the active state are
    // read again at each step. If the second of three components switches the object off in Awake,
    // the third is not awoken in this pass.
    for (std::size_t i = 0; i < _components.size() && ActiveInHierarchy(); ++i) {
        if (_components[i]->Alive()) ActivateComponent(*_components[i]);
    }
    for (std::size_t i = 0; i < _children.size() && ActiveInHierarchy(); ++i) {
        GameObject& child = *_children[i];
        if (child.Alive() && child._activeSelf) child.Activated();
    }
}

void GameObject::Deactivated() {
    for (std::size_t i = 0; i < _components.size(); ++i) {
        Component& component = *_components[i];
        // Pairs each disable with an enable that really ran: components switched off themselves,
        // or never reached by Activated, are passed over.
        if (component.Alive() && component._enabledCalled) component.Disabled();
    }
    for (std::size_t i = 0; i < _children.size(); ++i) {
        GameObject& child = *_children[i];
        if (child.Alive() && child._activeSelf) child.Deactivated();
    }
}

void GameObject::ActivateComponent(Component& component) {
    if (!component._awoken) {
        // Set before the call, because Awake may switch the object off and on again and so
        // re-enter this method; Awake still runs once.
        component._awoken = true;
        World().Guard(component.DebugName(), [&] { component.Awake(); });
    }
    // Awake may have destroyed or disabled the component, switched the object off, or had it
    // enabled through a nested activation, so everything is checked afresh here.
    if (component.Alive() && component._enabled && !component._enabledCalled && ActiveInHierarchy()) {
        component._enabledCalled = true;
        World()._updateLists.Enabled(component);
        World().Guard(component.DebugName(), [&] { component.OnEnable(); });
    }
}

void GameObject::SetParent(GameObject* parent) {
    if (parent == _parent || parent == this || !Alive()) return;
    for (GameObject* at = parent; at; at = at->_parent)
        if (at == this) return;  // would make a cycle
    // Has to be read before the move, while the old chain of parents can still be walked.
    const bool wasActive = ActiveInHierarchy();
    Changed();  // the branch it leaves
    std::unique_ptr<GameObject> self;
    if (_parent) {
        auto& siblings = _parent->_children;
        auto found = std::find_if(siblings.begin(), siblings.end(), [&](auto& c) { return c.get() == this; });
        // Ownership is held in `self` across the move; erasing the slot while it still owned this
        // object would delete it.
        self = std::move(*found);
        siblings.erase(found);
    } else {
        self = _scene->Release(*this);
    }
    _parent = parent;
    if (parent) {
        if (&parent->Scene() != _scene) SetSceneRecursive(parent->Scene());
        parent->_children.push_back(std::move(self));
    } else {
        _scene->Adopt(std::move(self));
    }
    // The local transform stays, but the world matrix depends on the parent: local (1, 0, 0) under
    // an unrotated, unscaled root at (5, 0, 0) is world (6, 0, 0), and becomes (1, 0, 0) once the
    // object is a root itself.
    _transform.Invalidate();
    Changed();  // the branch it joins
    PropagateActive(wasActive);
}

void GameObject::Changed() {
    HierarchyChanged(World());
    BranchChanged();
}

void GameObject::BranchChanged() {
    // With A above B above C, a change at C raises all three versions, while a sibling of C keeps
    // its own.
    for (GameObject* at = this; at; at = at->_parent) ++at->_branchVersion;
}

void GameObject::SetSceneRecursive(engine::Scene& scene) {
    _scene = &scene;
    for (auto& child : _children) child->SetSceneRecursive(scene);
}

GameObject& GameObject::AddChild(std::string name) {
    auto owned = std::make_unique<GameObject>(*_scene, std::move(name));
    GameObject& child = *owned;
    child._parent = this;
    _children.push_back(std::move(owned));
    Changed();
    return child;
}

std::vector<GameObject*> GameObject::Children() const {
    std::vector<GameObject*> live;
    live.reserve(_children.size());
    for (auto& child : _children)
        if (child->Alive()) live.push_back(child.get());
    return live;
}

std::size_t GameObject::ChildCount() const {
    return static_cast<std::size_t>(
        std::count_if(_children.begin(), _children.end(), [](auto& child) { return child->Alive(); }));
}

GameObject* GameObject::FindChild(std::string_view name) const {
    for (auto& child : _children)
        if (child->Alive() && child->_name == name) return child.get();
    return nullptr;
}

GameObject* GameObject::FindByPath(std::string_view path) const {
    const GameObject* at = this;
    while (at && !path.empty()) {
        const auto slash = path.find('/');
        // For "Panel/Title" the first pass finds "Panel" and leaves "Title"; the second finds no
        // slash, takes the whole rest and empties the path. A missing name makes `at` null and
        // ends the loop, and an empty path gives this object itself.
        at = at->FindChild(path.substr(0, slash));
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    }
    return const_cast<GameObject*>(at);
}

int GameObject::SiblingIndex() const {
    const auto siblings = _parent ? _parent->Children() : _scene->Roots();
    auto found = std::find(siblings.begin(), siblings.end(), this);
    // A dead object is not in the live list, so it gets -1.
    return found == siblings.end() ? -1 : static_cast<int>(found - siblings.begin());
}

void GameObject::SetSiblingIndex(int index) {
    auto& siblings = _parent ? _parent->_children : _scene->_roots;
    auto found = std::find_if(siblings.begin(), siblings.end(), [&](auto& c) { return c.get() == this; });
    if (found == siblings.end()) return;
    Changed();
    auto self = std::move(*found);
    siblings.erase(found);
    // Count only live siblings, as `SiblingIndex` does.
    auto at = siblings.begin();
    // With this object taken out of a live A, a dead X and a live B, index 1 stops after A and
    // inserts before X, which makes it the second live sibling. Zero or a negative index puts it
    // first, and one past the end puts it last.
    for (int live = 0; at != siblings.end() && live < index; ++at)
        if ((*at)->Alive()) ++live;
    siblings.insert(at, std::move(self));
    if (_parent) _parent->_transform.Invalidate();
}

Component& GameObject::AddComponent(std::unique_ptr<Component> component) {
    Component& added = *component;
    Attach(std::move(component));
    return added;
}

void GameObject::Attach(std::unique_ptr<Component> component) {
    Component& added = *component;
    added._object = this;
    _components.push_back(std::move(component));
    // Registering gives the component its sequence number and skipped calls, which the update
    // lists rely on once ActivateComponent enables it, so it has to come first.
    World()._updateLists.Register(added);
    if (auto* kept = World().System<FoundComponents>()) kept->Added(added);
    Changed();
    if (!Alive() || !ActiveInHierarchy()) return;
    if (World().WakeHeld()) {
        World().DeferWake(*this);
        return;
    }
    ActivateComponent(added);
}

std::vector<Component*> GameObject::Components() const {
    std::vector<Component*> live;
    for (auto& component : _components)
        if (component->Alive()) live.push_back(component.get());
    return live;
}

void GameObject::DestroyComponent(Component& component) {
    if (component._destroyed) return;
    // Set before the callbacks, so a Disabled or OnDestroy that destroys the component again
    // returns at once. OnDestroy runs only for a component that was awoken, and the component
    // itself still counts as alive during it.
    component._destroyed = true;
    if (component._enabledCalled) component.Disabled();
    if (component._awoken) World().Guard(component.DebugName(), [&] { component.OnDestroy(); });
    component._lifetime.End();
    component.MarkDead();
    World()._dirtyComponents = true;
    Changed();  // after the callbacks, which may have searched while it still lived
}

void GameObject::Destroy() {
    if (!Alive()) return;
    if (ActiveInHierarchy()) Deactivated();
    // Dead before the callbacks run, so nothing they do can reach this object again.
    std::vector<GameObject*> subtree;
    // The walk refuses a dead object and skips dead children, so the subtree is gathered before
    // anything is marked. Inactive branches are included, since they die too.
    VisitDepthFirst(true,
                    [&](const GameObject& object) { subtree.push_back(const_cast<GameObject*>(&object)); });
    for (GameObject* object : subtree) object->MarkDead();
    for (GameObject* object : subtree)
        for (std::size_t i = 0; i < object->_components.size(); ++i)
            object->DestroyComponent(*object->_components[i]);
    World()._dirtyComponents = true;
    Changed();
}

void GameObject::FreeDead() {
    std::erase_if(_components, [](auto& component) { return !component->Alive(); });
    // A dead child takes its whole subtree with it, so only the survivors need the walk below.
    std::erase_if(_children, [](auto& child) { return !child->Alive(); });
    for (auto& child : _children) child->FreeDead();
}

}  // namespace engine
