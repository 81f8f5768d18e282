/*
 * Keeps one queue of resting copies per template and lends them out. A template's id leads to its
 * queue, and a pool name is a second way to the same queue. Each copy carries that id and a
 * pointer to the service, so a return finds the right queue however the object was taken.
 * `Initialize` makes the default parent, so it has to run before a pool without a parent of its
 * own can be filled.
 */
#include "core/Pooling/PoolService.h"

#include "core/SharedKernel/DebugName.h"
#include "engine/base/Log.h"
#include "engine/scene/World.h"

namespace core {
namespace {

// Moves `object` under `parent` where it stands in the world.
void ReparentKeepingPlacement(engine::GameObject& object, engine::GameObject& parent) {
    engine::Transform& transform = object.Transform();
    // The world placement is read before the move, because afterwards it would be worked out from
    // the new parent.
    const glm::vec3 position = transform.Position();
    const glm::quat rotation = transform.Rotation();
    const glm::vec3 scale = transform.LossyScale();
    object.SetParent(&parent);
    transform.SetPosition(position);
    transform.SetRotation(rotation);
    // Only the local scale can be set, so the parent's is divided out: world scale 2 under a
    // parent of scale 4 becomes local 0.5. An axis where the parent's scale is 0 takes the world
    // value undivided.
    const glm::vec3 parentScale = parent.Transform().LossyScale();
    transform.SetLocalScale({parentScale.x != 0 ? scale.x / parentScale.x : scale.x,
                             parentScale.y != 0 ? scale.y / parentScale.y : scale.y,
                             parentScale.z != 0 ? scale.z / parentScale.z : scale.z});
}

}  // namespace

PoolQueue::PoolQueue(engine::TemplateRef prefab, PoolService& service,
                     engine::Handle<engine::GameObject> parent, std::optional<std::string> poolName,
                     int initialSize)
    : _prefab(std::move(prefab)), _poolService(service), _parent(parent), _poolName(std::move(poolName)) {
    for (int i = 0; i < initialSize; ++i) {
        PoolObject* made = Make();
        // One failure ends the filling, so the cause is reported once and not `initialSize` times.
        // The queue stays usable, and `Get` tries to make a copy again.
        if (!made) break;
        made->Deactivate();
        _pool.emplace_back(made);
    }
}

// Looked up at each use, since the given parent can go with its scene; the default parent then
// takes over.
engine::GameObject* PoolQueue::Parent() const {
    if (auto* parent = _parent.Get()) return parent;
    return _poolService.PoolParent();
}

PoolObject* PoolQueue::Make() {
    engine::GameObject* parent = Parent();
    if (!parent) {
        engine::log::Error("{} The pool of {} has nowhere to put its objects", DebugName::Pooling,
                           _prefab.Name());
        return nullptr;
    }
    engine::GameObject& copy = _prefab.Instantiate(*parent);
    auto* poolObject = copy.GetComponent<PoolObject>();
    if (!poolObject) {
        engine::log::Error("{} Template {} has no pooled object component", DebugName::Pooling,
                           _prefab.Name());
        // Without the component nothing could track this copy, so it must not be left in the
        // scene.
        copy.Destroy();
        return nullptr;
    }
    // Both are needed for the way back: `ReturnToPool` calls through the service, and the id picks
    // the queue.
    poolObject->PoolService = &_poolService;
    poolObject->OriginalPrefabID = _prefab.Id();
    return poolObject;
}

PoolObject* PoolQueue::Get() {
    PoolObject* poolObject = nullptr;
    // Handles of vanished copies are dropped along the way: with one dead entry ahead of a live
    // one, both leave the queue and the live one is handed out. A new copy is made only when the
    // queue runs out.
    while (!_pool.empty() && !poolObject) {
        poolObject = _pool.front().Get();  // null for a copy that went with its scene
        _pool.pop_front();
    }
    if (!poolObject) poolObject = Make();
    if (!poolObject) return nullptr;
    poolObject->Activate();
    poolObject->PoolService = &_poolService;
    return poolObject;
}

// `Deactivate` sets `IsInPool`, which makes the service ignore a second return; without it the
// same object could be queued twice and lent to two users. An object moved elsewhere while out is
// brought back under the pool's parent.
void PoolQueue::Return(PoolObject& poolObject) {
    poolObject.Deactivate();
    if (engine::GameObject* parent = Parent(); parent && poolObject.Owner().Parent() != parent)
        ReparentKeepingPlacement(poolObject.Owner(), *parent);
    _pool.emplace_back(&poolObject);
}

PoolService::PoolService(engine::World& world) : _world(world) {}

PoolService::~PoolService() { Dispose(); }

void PoolService::Initialize() { _poolParent = &_world.PersistentScene().CreateObject("Pooling"); }

// Can run twice, as the destructor calls it too: the second time the maps are empty and the handle
// is null. Objects returned after this find no queue and are reported.
void PoolService::Dispose() {
    _namedPoolDictionary.clear();
    _poolDictionary.clear();
    if (auto* parent = _poolParent.Get()) parent->Destroy();
    _poolParent.Reset();
}

void PoolService::CreatePool(const engine::TemplateRef& prefab, int initialSize,
                             engine::Handle<engine::GameObject> parent, std::optional<std::string> poolName) {
    if (!prefab) {
        engine::log::Error("{} A pool needs a template", DebugName::Pooling);
        return;
    }
    const int key = prefab.Id();
    if (_poolDictionary.contains(key)) return;
    auto queue = std::make_shared<PoolQueue>(prefab, *this, parent, poolName, initialSize);
    _poolDictionary.emplace(key, queue);
    if (poolName) {
        if (_namedPoolDictionary.contains(*poolName))
            engine::log::Error("{} Pool with name {} already exists. Overwriting it.", DebugName::Pooling,
                               *poolName);
        // Only the name moves. The earlier queue stays in `_poolDictionary`, so its template still
        // finds it and its objects can still come back.
        _namedPoolDictionary.insert_or_assign(*poolName, queue);
    }
}

PoolObject* PoolService::GetObjectFromPool(const engine::TemplateRef& prefab) {
    // An empty template counts as having no pool, without a lookup by its id.
    auto found = prefab ? _poolDictionary.find(prefab.Id()) : _poolDictionary.end();
    if (found == _poolDictionary.end()) {
        engine::log::Error("{} No pool exists for prefab: {}", DebugName::Pooling, prefab.Name());
        return nullptr;
    }
    return found->second->Get();
}

PoolObject* PoolService::GetObjectFromPool(std::string_view poolName) {
    auto found = _namedPoolDictionary.find(poolName);
    if (found == _namedPoolDictionary.end()) {
        engine::log::Error("{} No pool exists with name: {}", DebugName::Pooling, poolName);
        return nullptr;
    }
    return found->second->Get();
}

void PoolService::ReturnObjectToPool(PoolObject& poolObject) {
    if (poolObject.IsInPool || !poolObject.Alive()) return;
    auto found = _poolDictionary.find(poolObject.OriginalPrefabID);
    if (found == _poolDictionary.end()) {
        engine::log::Error("{} No pool exists for prefab: {}", DebugName::Pooling, poolObject.Owner().Name());
        return;
    }
    found->second->Return(poolObject);
}

std::size_t PoolService::RestingCount(const engine::TemplateRef& prefab) const {
    auto found = _poolDictionary.find(prefab.Id());
    return found == _poolDictionary.end() ? 0 : found->second->RestingCount();
}

}  // namespace core
