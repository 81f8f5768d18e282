#pragma once

// The pool service and its queues of resting copies.

#include "core/Pooling/IPoolService.h"
#include "engine/assets/Assets.h"
#include "engine/di/Lifecycle.h"

#include <boost/describe/class.hpp>

#include <deque>
#include <map>
#include <memory>
#include <string>

namespace engine {
class World;
}

namespace core {

class PoolService;

/// The resting copies of one template, oldest returned first. It never destroys a copy; copies
/// that went with their scene are dropped when they come up and a fresh one is made instead.
class PoolQueue {
public:
    PoolQueue(engine::TemplateRef prefab, PoolService& service, engine::Handle<engine::GameObject> parent,
              std::optional<std::string> poolName, int initialSize);

    PoolObject* Get();
    void Return(PoolObject& poolObject);
    std::size_t RestingCount() const { return _pool.size(); }

private:
    PoolObject* Make();
    engine::GameObject* Parent() const;

    engine::TemplateRef _prefab;
    PoolService& _poolService;
    engine::Handle<engine::GameObject> _parent;
    std::optional<std::string> _poolName;
    std::deque<engine::Handle<PoolObject>> _pool;
};

/// The pools of the whole process, under the object "Pooling" in the scene that outlives the
/// others. Pools are kept for the process's life and never shrink.
class PoolService final : public IPoolService, public engine::IInitializable, public engine::IDisposable {
public:
    explicit PoolService(engine::World& world);
    ~PoolService() override;

    using IPoolService::GetObjectFromPool;
    void CreatePool(const engine::TemplateRef& prefab, int initialSize,
                    engine::Handle<engine::GameObject> parent = {},
                    std::optional<std::string> poolName = std::nullopt) override;
    PoolObject* GetObjectFromPool(const engine::TemplateRef& prefab) override;
    PoolObject* GetObjectFromPool(std::string_view poolName) override;
    void ReturnObjectToPool(PoolObject& poolObject) override;

    void Initialize() override;
    void Dispose() override;

    /// The default parent of every pool; null before start-up and after the end.
    engine::GameObject* PoolParent() const { return _poolParent.Get(); }
    /// The resting copies of the template's pool, for tests and tools.
    std::size_t RestingCount(const engine::TemplateRef& prefab) const;

private:
    engine::World& _world;
    std::map<int, std::shared_ptr<PoolQueue>> _poolDictionary;
    std::map<std::string, std::shared_ptr<PoolQueue>, std::less<>> _namedPoolDictionary;
    engine::Handle<engine::GameObject> _poolParent;

    BOOST_DESCRIBE_CLASS(PoolService, (IPoolService, engine::IInitializable, engine::IDisposable), (), (), ())
};

}  // namespace core
