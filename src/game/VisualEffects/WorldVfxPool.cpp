/*
 * Keeps idle copies in a first-in, first-out queue and makes another when none is left. Copies are
 * held through handles, so one destroyed elsewhere is noticed instead of being handed out.
 */
#include "game/VisualEffects/WorldVfxPool.h"

#include "engine/base/Log.h"
#include "engine/scene/GameObject.h"
#include "game/VisualEffects/WorldFeedbackVfx.h"

namespace game {

WorldVfxPool::WorldVfxPool(engine::TemplateRef source, engine::GameObject& parent, int initialSize)
    : _source(std::move(source)), _parent(&parent) {
    for (int i = 0; i < initialSize; ++i)
        if (auto* copy = Make()) _idle.emplace_back(copy);
}

PooledWorldVfx* WorldVfxPool::Make() {
    auto* parent = _parent.Get();
    if (!parent || !_source) return nullptr;
    engine::GameObject& object = _source.Instantiate(*parent);
    auto* copy = object.GetComponent<PooledWorldVfx>();
    if (!copy) {
        engine::log::Error("The effect template {} has no pooled effect on its root", _source.Name());
        object.Destroy();
        return nullptr;
    }
    copy->JoinPool(*this);
    // Hides the copy and marks it as pooled; Make does not queue it, so the constructor does that
    // and Get activates it directly.
    copy->Deactivate();
    _all.emplace_back(copy);
    return copy;
}

PooledWorldVfx* WorldVfxPool::Get() {
    while (!_idle.empty()) {
        auto copy = _idle.front();
        _idle.pop_front();
        // A handle whose copy has been destroyed gives null; it is dropped and the next one is
        // tried.
        if (auto* live = copy.Get()) {
            live->Activate();
            return live;
        }
    }
    auto* made = Make();
    if (made) made->Activate();
    return made;
}

void WorldVfxPool::Return(PooledWorldVfx& copy) {
    // Guards against a double return, which would queue one copy twice and hand it to two users.
    if (copy.IsInPool()) return;
    copy.Deactivate();
    if (auto* parent = _parent.Get()) copy.Owner().SetParent(parent);
    _idle.emplace_back(&copy);
}

}  // namespace game
