#pragma once

// Pools of world effects.

#include "engine/assets/Assets.h"
#include "engine/scene/Object.h"

#include <deque>
#include <vector>

namespace engine {
class GameObject;
}

namespace game {

class PooledWorldVfx;

/// Copies of one effect template kept under an owner object of the scene, handed out when idle and
/// made anew when all are showing. It belongs to its owner's scene, so a scene loaded again makes a
/// fresh pool and never hands out copies that went with the old one.
class WorldVfxPool {
public:
    WorldVfxPool(engine::TemplateRef source, engine::GameObject& parent, int initialSize);

    /// An idle copy, shown; null when the template has no pooled effect on its root.
    PooledWorldVfx* Get();
    /// Hides the copy and queues it as idle; a copy already in the pool is left alone.
    void Return(PooledWorldVfx& copy);

    const engine::TemplateRef& Source() const { return _source; }
    std::size_t Size() const { return _all.size(); }
    std::size_t Idle() const { return _idle.size(); }

private:
    PooledWorldVfx* Make();

    engine::TemplateRef _source;
    engine::Handle<engine::GameObject> _parent;
    std::vector<engine::Handle<PooledWorldVfx>> _all;
    std::deque<engine::Handle<PooledWorldVfx>> _idle;
};

}  // namespace game
