/*
 * Switches a pooled object between resting and in use, and lets it go back by itself after a time.
 * Both ways back meet in `ReturnToPool`, where the `IsInPool` flag stops a late timer from
 * returning a resting object again.
 */
#include "core/Pooling/PoolObject.h"

#include "core/Pooling/IPoolService.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

namespace core {

void PoolObject::Activate() {
    Owner().SetActive(true);
    IsInPool = false;
}

void PoolObject::Deactivate() {
    Owner().SetActive(false);
    IsInPool = true;
}

void PoolObject::ReturnToPool() {
    if (!Alive() || IsInPool) return;
    if (PoolService)
        PoolService->ReturnObjectToPool(*this);
    else
        Deactivate();  // placed by hand: resting is all that is left to do
}

void PoolObject::ReturnAfter(double seconds) {
    // Waits that have ended are dropped here, or the list would grow with each reuse.
    std::erase_if(_timedReturns, [](const auto& wait) { return !wait->Active(); });
    engine::World& world = World();
    const double due = world.Clock().Time() + seconds;
    auto wait = std::make_shared<engine::Disposable>();
    // The callback holds its own subscription weakly; a strong pointer would keep the two alive
    // through each other.
    std::weak_ptr<engine::Disposable> weak = wait;
    engine::Handle<PoolObject> self(this);
    *wait = world.On(engine::Phase::Async, 0, [&world, due, weak, self] {
        constexpr double Tolerance = 1e-9;  // clock readings add up rounding errors
        if (world.Clock().Time() + Tolerance < due) return;
        if (auto locked = weak.lock()) locked->Dispose();
        if (auto* poolObject = self.Get()) poolObject->ReturnToPool();
    });
    _timedReturns.push_back(std::move(wait));
}

void PoolObject::OnDestroy() {
    for (auto& wait : _timedReturns) wait->Dispose();
    _timedReturns.clear();
}

}  // namespace core
