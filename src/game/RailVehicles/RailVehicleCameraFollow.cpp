#include "game/RailVehicles/RailVehicleCameraFollow.h"

#include "engine/assets/Registry.h"
#include "engine/di/Container.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "game/ProgressionSystem/IProgressionEvents.h"
#include "game/RailRoads/RailRoadEntryPoint.h"
#include "game/RailRoads/RailRoadView.h"
#include "game/RailVehicles/IRailVehicleSpawnerService.h"

#include <glm/trigonometric.hpp>

#include <algorithm>
#include <cmath>

RAILHEAD_COMPONENT(game::RailVehicleCameraFollow);

namespace game {

void RailVehicleCameraFollow::Construct(IRailVehicleSpawnerService& spawner, IProgressionEvents& events,
                                        RailRoadEntryPoint* rails) {
    _spawner = &spawner;
    _events = &events;
    _rails = rails;
}

void RailVehicleCameraFollow::Awake() {
    if (auto* camera = Owner().GetComponent<engine::Camera>()) _baseFieldOfView = camera->fieldOfView;
}

void RailVehicleCameraFollow::FitTheWidth() {
    auto* camera = Owner().GetComponent<engine::Camera>();
    if (!camera || _baseFieldOfView <= 0.0f) return;
    const float aspect = camera->Aspect();
    float fieldOfView = _baseFieldOfView;
    if (aspect > 0.0f && aspect < _narrowestAspect) {
        // The same horizontal angle as on the narrowest window the framing was made for.
        const float halfTangent = std::tan(glm::radians(_baseFieldOfView) * 0.5f) * _narrowestAspect / aspect;
        fieldOfView = glm::degrees(2.0f * std::atan(halfTangent));
    }
    camera->fieldOfView = fieldOfView;
}

void RailVehicleCameraFollow::Start() {
    _following = _spawner != nullptr;
    if (_events) _events->Died().Subscribe(Lifetime(), [this](auto) { _following = false; });
}

void RailVehicleCameraFollow::LateUpdate() {
    FitTheWidth();
    if (!_following) return;
    engine::GameObject* engine = _spawner->GetTrainTransform();
    if (!engine) return;
    glm::vec3 target = engine->Transform().Position();
    if (_rails && _rails->RailRoadView && _rails->RailRoadView->PieceCount() > 0) {
        const auto& track = *_rails->RailRoadView;
        const glm::vec3 end = track.GetPositionAndRotationAt(track.GetLastPieceIndex(), 1.0f).position;
        // The end of the track wins over the engine: the player must see where to build.
        if (end.z - target.z > _trackEndInView)
            target = glm::vec3(end.x, target.y, end.z - _trackEndInView);
        else if (target.z - end.z > _trackEndBehindInView)
            target = glm::vec3(end.x, target.y, end.z + _trackEndBehindInView);
        target.x = std::clamp(target.x, end.x - _trackEndAsideInView, end.x + _trackEndAsideInView);
    }
    const glm::vec3 own = Transform().Position();
    Transform().SetPosition(
        {std::clamp(target.x, -MaxSideOffset, MaxSideOffset), own.y, target.z - _zOffset});
}

}  // namespace game
