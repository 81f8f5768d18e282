#pragma once

#include <glm/glm.hpp>

namespace engine {
class GameObject;
}

namespace game {

/// Builds the train at the start of a run and answers where it is.
class IRailVehicleSpawnerService {
public:
    virtual ~IRailVehicleSpawnerService() = default;
    /// The engine's piece index on the track.
    virtual int GetCurrentRailIndex() = 0;
    /// The engine's object, whose position is the train's for the map, the game mode, the workers
    /// and the overlays; null before the train is built.
    virtual engine::GameObject* GetTrainTransform() = 0;
    /// The part of the train nearest to `position`; null when there is no train.
    virtual engine::GameObject* GetClosestTrainPiece(const glm::vec3& position) = 0;
};

}  // namespace game
