#pragma once

// Searches of the whole world for every component of a kind, kept until the hierarchy next
// changes. Some systems ask every frame (the main camera, the interface's canvases and scroll
// views) while the world holds thousands of objects that rarely change: a kept answer costs a
// copy where a search walks every object.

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

    template <typename T>
    std::vector<T*> FindAll(const World& world, bool includeInactive) {
        const std::size_t slot = Slot<T>() * 2 + (includeInactive ? 1 : 0);
        if (slot >= _kept.size()) _kept.resize(slot + 1);
        Kept& kept = _kept[slot];
        if (!kept.found || kept.version != _version) {
            auto found = std::make_shared<std::vector<T*>>();
            for (auto* scene : world.Scenes())
                for (auto* component : scene->FindAll<T>(includeInactive)) found->push_back(component);
            kept.found = std::move(found);
            kept.version = _version;
        }
        return *static_cast<const std::vector<T*>*>(kept.found.get());
    }

private:
    struct Kept {
        std::uint64_t version = 0;
        std::shared_ptr<const void> found;  // a std::vector<T*> of the slot's type
    };
    static std::size_t NewSlot();
    template <typename T>
    static std::size_t Slot() {
        static const std::size_t slot = NewSlot();
        return slot;
    }

    std::uint64_t _version = 0;
    std::vector<Kept> _kept;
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
