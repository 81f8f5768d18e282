#pragma once

// Searches of the whole world for every component of a kind, kept until the hierarchy next
// changes. Some systems ask every frame (the main camera, the interface's canvases and scroll
// views) while the world holds thousands of objects that change all the time: each kind searched
// for keeps its instances as they are made, so a new answer sorts a handful of components where a
// search walked every object.

#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

/// One world's kept searches, made and freed with the world, which counts the changes that can
/// change what a search finds: an object or component made or destroyed, an object moved in the
/// hierarchy or between scenes, shown or hidden, and a scene opened or closed.
class FoundComponents {
public:
    void HierarchyChanged() { ++_version; }
    /// A component just added to an object: each kind searched for so far takes it in when it is one.
    void Added(Component& component);

    template <typename T>
    std::vector<T*> FindAll(const World& world, bool includeInactive) {
        Kind& kind = KindOf<T>(world);
        Kept& kept = kind.kept[includeInactive ? 1 : 0];
        if (!kept.valid || kept.version != _version) {
            Refresh(world, kind, kept, includeInactive);
            kept.valid = true;
            kept.version = _version;
        }
        std::vector<T*> found;
        found.reserve(kept.found.size());
        for (void* typed : kept.found) found.push_back(static_cast<T*>(typed));
        return found;
    }

private:
    struct Instance {
        Handle<Component> handle;
        void* typed;  // the component as the kind's type
    };
    struct Kept {
        bool valid = false;
        std::uint64_t version = 0;
        std::vector<void*> found;  // in hierarchy order
    };
    struct Kind {
        void* (*cast)(Component&) = nullptr;  // the component as the kind's type, or null
        std::vector<Instance> instances;      // every one made since the kind was first searched for
        std::size_t pruned = 0;               // how many were left at the last clearing out of the dead
        Kept kept[2];                         // active only, and all
    };

    template <typename T>
    Kind& KindOf(const World& world) {
        const std::size_t slot = Slot<T>();
        if (slot >= _kinds.size()) _kinds.resize(slot + 1);
        Kind& kind = _kinds[slot];
        if (!kind.cast) {
            kind.cast = [](Component& component) -> void* { return dynamic_cast<T*>(&component); };
            for (auto* scene : world.Scenes())
                for (T* component : scene->FindAll<T>(true))
                    kind.instances.push_back({Handle<Component>(component), component});
            kind.pruned = kind.instances.size();
        }
        return kind;
    }
    static void Refresh(const World& world, Kind& kind, Kept& kept, bool includeInactive);
    static std::size_t NewSlot();
    template <typename T>
    static std::size_t Slot() {
        static const std::size_t slot = NewSlot();
        return slot;
    }

    std::uint64_t _version = 0;
    std::vector<Kind> _kinds;
};

/// Tells the world's kept searches that its hierarchy changed.
inline void HierarchyChanged(const World& world) {
    if (auto* kept = world.System<FoundComponents>()) kept->HierarchyChanged();
}

/// `World::FindAll`, answered from the kept searches: every live component of type T in every
/// scene, in hierarchy order.
template <typename T>
std::vector<T*> FindAllKept(const World& world, bool includeInactive = false) {
    if (auto* kept = world.System<FoundComponents>()) return kept->FindAll<T>(world, includeInactive);
    return world.FindAll<T>(includeInactive);
}

}  // namespace engine
