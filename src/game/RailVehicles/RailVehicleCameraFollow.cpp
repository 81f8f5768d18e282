#include "game/RailVehicles/RailVehicleCameraFollow.h"

#include "engine/assets/Registry.h"
#include "engine/di/Container.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "game/ProgressionSystem/IProgressionEvents.h"
#include "game/RailRoads/RailRoadEntryPoint.h"
#include "game/RailRoads/RailRoadView.h"
#include "game/RailVehicles/IRailVehicleSpawnerService.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/trigonometric.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

RAILHEAD_COMPONENT(game::RailVehicleCameraFollow);

namespace game {

namespace {

/// The tiles of a build prompt are checked up to the tip of an arrow standing on them.
constexpr float ArrowHeight = 0.5f;

/// The distances a camera may move along one axis, from conditions that are linear in it.
struct Slack {
    float lowest = -std::numeric_limits<float>::infinity();
    float highest = std::numeric_limits<float>::infinity();

    /// Asks that `value - moved * rate` be at most 0.
    void AtMostZero(float value, float rate) {
        constexpr float Flat = 1e-6f;
        if (rate > Flat)
            lowest = std::max(lowest, value / rate);
        else if (rate < -Flat)
            highest = std::min(highest, value / rate);
    }
    /// The smallest move that meets every condition; halfway when they cannot all be met.
    float Smallest() const {
        if (lowest > highest) return 0.5f * (lowest + highest);
        return std::clamp(0.0f, lowest, highest);
    }
};

}  // namespace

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
    Transform().SetPosition(KeepTheBuildTilesClear(
        {std::clamp(target.x, -MaxSideOffset, MaxSideOffset), own.y, target.z - _zOffset}));
}

glm::vec3 RailVehicleCameraFollow::KeepTheBuildTilesClear(glm::vec3 position) const {
    auto* camera = Owner().GetComponent<engine::Camera>();
    if (!camera || camera->projection != engine::CameraProjection::Perspective) return position;
    if (!_rails || !_rails->RailRoadView || _rails->RailRoadView->PieceCount() == 0) return position;
    const IRailPieceView* last = _rails->RailRoadView->GetLastPiece();
    if (!last) return position;

    // The open end's tile and the three a prompt may offer, each up to the tip of its arrow.
    const glm::vec3 end = last->Transform().Position();
    const glm::vec3 forward = last->Transform().Forward(), right = last->Transform().Right();
    std::array<glm::vec3, 32> corners{};
    std::size_t count = 0;
    for (const glm::vec3 tile : {end, end + forward, end - right, end + right})
        for (float x : {-0.5f, 0.5f})
            for (float z : {-0.5f, 0.5f})
                for (float y : {0.0f, ArrowHeight}) corners[count++] = tile + glm::vec3(x, y, z);

    // In the camera's own axes a point is on screen at (x / (z tan), y / (z tan)); moving the
    // camera along a world axis moves every point the other way, so each edge of the clear part of
    // the window is a condition linear in the move.
    const float tanHeight = std::tan(glm::radians(camera->fieldOfView) * 0.5f);
    const float tanWidth = tanHeight * camera->Aspect();
    const float top = 1.0f - 2.0f * _clearTop, bottom = -1.0f + 2.0f * _clearBottom;
    const float side = 1.0f - 2.0f * _clearSide;
    const glm::quat toCamera = glm::inverse(Transform().Rotation());
    const glm::vec3 alongZ = toCamera * glm::vec3(0.0f, 0.0f, 1.0f);
    const glm::vec3 alongX = toCamera * glm::vec3(1.0f, 0.0f, 0.0f);

    Slack up;
    for (const glm::vec3& corner : corners) {
        const glm::vec3 seen = toCamera * (corner - position);
        up.AtMostZero(seen.y - top * tanHeight * seen.z, alongZ.y - top * tanHeight * alongZ.z);
        up.AtMostZero(bottom * tanHeight * seen.z - seen.y, bottom * tanHeight * alongZ.z - alongZ.y);
    }
    position.z += up.Smallest();

    Slack aside;
    for (const glm::vec3& corner : corners) {
        const glm::vec3 seen = toCamera * (corner - position);
        aside.AtMostZero(seen.x - side * tanWidth * seen.z, alongX.x - side * tanWidth * alongX.z);
        aside.AtMostZero(-seen.x - side * tanWidth * seen.z, -alongX.x - side * tanWidth * alongX.z);
    }
    position.x += aside.Smallest();
    return position;
}

}  // namespace game
