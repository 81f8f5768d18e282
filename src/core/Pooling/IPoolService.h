#pragma once

// Pools of reusable scene objects, as features use them.

#include "core/Pooling/PoolObject.h"
#include "engine/scene/Object.h"

#include <concepts>
#include <optional>
#include <string>
#include <string_view>

namespace engine {
class GameObject;
class TemplateRef;
}  // namespace engine

namespace core {

/// Pools of reusable scene objects, one per template, optionally also reached by a pool name.
/// Objects are taken out active and given back inactive; a pool that runs dry makes one more.
/// A pooled object whose scene has gone is never handed out again.
class IPoolService {
public:
    virtual ~IPoolService() = default;

    /// Makes the pool of `prefab` with `initialSize` resting copies under `parent` (the object
    /// "Pooling", which outlives scenes, when none is given or it has gone). A template that
    /// already has a pool keeps that one: nothing is made and the name is not registered. A name
    /// taken by another pool is reported and moves to the new one.
    virtual void CreatePool(const engine::TemplateRef& prefab, int initialSize,
                            engine::Handle<engine::GameObject> parent = {},
                            std::optional<std::string> poolName = std::nullopt) = 0;
    /// An active object from the template's pool, or null (reported) when it has none.
    virtual PoolObject* GetObjectFromPool(const engine::TemplateRef& prefab) = 0;
    /// An active object from the named pool, or null (reported) when there is none.
    virtual PoolObject* GetObjectFromPool(std::string_view poolName) = 0;
    /// Takes an object back; a second return of the same object is ignored.
    virtual void ReturnObjectToPool(PoolObject& poolObject) = 0;

    /// The same as a kind: null when the pool's objects are of another kind (the object taken
    /// stays out of its pool, as it was handed out).
    template <std::derived_from<PoolObject> T>
    T* GetObjectFromPool(const engine::TemplateRef& prefab) {
        return dynamic_cast<T*>(GetObjectFromPool(prefab));
    }
    template <std::derived_from<PoolObject> T>
    T* GetObjectFromPool(std::string_view poolName) {
        return dynamic_cast<T*>(GetObjectFromPool(poolName));
    }
};

}  // namespace core
