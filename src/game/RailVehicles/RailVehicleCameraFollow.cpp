#include "game/RailVehicles/RailVehicleCameraFollow.h"

#include "engine/assets/Registry.h"
#include "engine/di/Container.h"
#include "engine/scene/GameObject.h"
#include "game/ProgressionSystem/IProgressionEvents.h"
#include "game/RailVehicles/IRailVehicleSpawnerService.h"

#include <algorithm>

RAILHEAD_COMPONENT(game::RailVehicleCameraFollow);

namespace game {

void RailVehicleCameraFollow::Construct(IRailVehicleSpawnerService& spawner, IProgressionEvents& events) {
    _spawner = &spawner;
    _events = &events;
}

void RailVehicleCameraFollow::Start() {
    _following = _spawner != nullptr;
    if (_events) _events->Died().Subscribe(Lifetime(), [this](auto) { _following = false; });
}

void RailVehicleCameraFollow::LateUpdate() {
    if (!_following) return;
    engine::GameObject* engine = _spawner->GetTrainTransform();
    if (!engine) return;
    const glm::vec3 target = engine->Transform().Position();
    const glm::vec3 own = Transform().Position();
    Transform().SetPosition(
        {std::clamp(target.x, -MaxSideOffset, MaxSideOffset), own.y, target.z - _zOffset});
}

}  // namespace game
