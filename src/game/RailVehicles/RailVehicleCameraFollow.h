#pragma once

#include "engine/di/Injection.h"
#include "engine/scene/Component.h"

#include <boost/describe/class.hpp>

namespace game {

class IProgressionEvents;
class IRailVehicleSpawnerService;

/// Keeps the game camera behind the engine, near the strip's centre line; a crash stops it for good.
class RailVehicleCameraFollow final : public engine::Component,
                                      public engine::Injectable<RailVehicleCameraFollow> {
public:
    static constexpr float MaxSideOffset = 1.5f;

    void Construct(IRailVehicleSpawnerService& spawner, IProgressionEvents& events);

protected:
    void Start() override;
    void LateUpdate() override;

private:
    float _zOffset = 5.0f;
    IRailVehicleSpawnerService* _spawner = nullptr;
    IProgressionEvents* _events = nullptr;
    bool _following = false;

    BOOST_DESCRIBE_CLASS(RailVehicleCameraFollow, (), (), (), (_zOffset))
};

}  // namespace game
