#pragma once

// The channels that ask for world effects.

#include "engine/base/Color.h"
#include "engine/rx/Subject.h"

#include <boost/describe/class.hpp>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <string>

namespace engine {
class GameObject;
}

namespace game {

/// A request for an effect in the world. A default request has zero vectors, a quaternion of four
/// zeros, no objects, transparent black and no text.
struct ShowVfxEvent {
    glm::vec3 Position{0.0f};
    glm::quat Rotation{0.0f, 0.0f, 0.0f, 0.0f};
    /// Size of the effect; 0 keeps the emitter's own.
    float Range = 0.0f;
    engine::GameObject* FollowTarget = nullptr;
    engine::GameObject* FollowRotation = nullptr;
    glm::quat FollowRotationOffset{0.0f, 0.0f, 0.0f, 0.0f};
    engine::Color Color{0.0f, 0.0f, 0.0f, 0.0f};
    /// Whether `Color` replaces the effect's own colour.
    bool ColorOverride = false;
    std::string Text;
};

/// The application's channels of world effects; every one carries a `ShowVfxEvent`.
class IVfxEvents {
public:
    virtual ~IVfxEvents() = default;
    virtual engine::Subject<ShowVfxEvent>& OnShowShipHitVfx() = 0;
    virtual engine::Subject<ShowVfxEvent>& OnShowStoneDestroyVfx() = 0;
    virtual engine::Subject<ShowVfxEvent>& ShowExplosionVFX() = 0;
    virtual engine::Subject<ShowVfxEvent>& OnShowTarvelDestroyVfx() = 0;
    virtual engine::Subject<ShowVfxEvent>& OnShowTarvelStartVfx() = 0;
    virtual engine::Subject<ShowVfxEvent>& OnShowWorldExpVfx() = 0;
    virtual engine::Subject<ShowVfxEvent>& OnShowDamageVfx() = 0;
    virtual engine::Subject<ShowVfxEvent>& OnShowSpawnVfx() = 0;
    virtual engine::Subject<ShowVfxEvent>& OnShowSparkVfx() = 0;
    virtual engine::Subject<ShowVfxEvent>& OnShowBurnVfx() = 0;
    virtual engine::Subject<ShowVfxEvent>& OnSmokePuffVFX() = 0;
};

class VfxEvents final : public IVfxEvents {
public:
    engine::Subject<ShowVfxEvent>& OnShowShipHitVfx() override { return _shipHit; }
    engine::Subject<ShowVfxEvent>& OnShowStoneDestroyVfx() override { return _stoneDestroy; }
    engine::Subject<ShowVfxEvent>& ShowExplosionVFX() override { return _explosion; }
    engine::Subject<ShowVfxEvent>& OnShowTarvelDestroyVfx() override { return _travelDestroy; }
    engine::Subject<ShowVfxEvent>& OnShowTarvelStartVfx() override { return _travelStart; }
    engine::Subject<ShowVfxEvent>& OnShowWorldExpVfx() override { return _worldExp; }
    engine::Subject<ShowVfxEvent>& OnShowDamageVfx() override { return _damage; }
    engine::Subject<ShowVfxEvent>& OnShowSpawnVfx() override { return _spawn; }
    engine::Subject<ShowVfxEvent>& OnShowSparkVfx() override { return _spark; }
    engine::Subject<ShowVfxEvent>& OnShowBurnVfx() override { return _burn; }
    engine::Subject<ShowVfxEvent>& OnSmokePuffVFX() override { return _smokePuff; }

private:
    engine::Subject<ShowVfxEvent> _shipHit, _stoneDestroy, _explosion, _travelDestroy, _travelStart,
        _worldExp, _damage, _spawn, _spark, _burn, _smokePuff;

    BOOST_DESCRIBE_CLASS(VfxEvents, (IVfxEvents), (), (), ())
};

}  // namespace game
