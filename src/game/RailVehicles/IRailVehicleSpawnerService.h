#pragma once

// The run's train, as the rest of the run finds it.

#include <glm/vec3.hpp>

namespace engine {
class GameObject;
}

namespace game {

/// Builds the train at the start of a run and answers where it is.
class IRailVehicleSpawnerService {
public:
    virtual ~IRailVehicleSpawnerService() = default;
    /// The world position of the engine.
    virtual glm::vec3 GetTrainPosition() const = 0;
    /// The engine's piece index on the track.
    virtual int GetCurrentRailIndex() const = 0;
    /// The engine's object, whose position is the train's for the map, the game mode, the workers
    /// and the overlays; null before the train is built.
    virtual engine::GameObject* GetTrainTransform() const = 0;
    /// The part of the train nearest to `position`; null when there is no train.
    virtual engine::GameObject* GetClosestTrainPiece(const glm::vec3& position) const = 0;
    /// The lowest world z that the train stands on or has still to ride over: its parts and the
    /// track from them to the open end, which may turn back down the map.
    virtual float GetLowestZAhead() const { return GetTrainPosition().z; }
    /// Puts away the track behind the train that lies wholly below `z`, where the map has removed
    /// the ground: nothing rides it again, and a long run then draws and walks no more track than a
    /// short one. Nothing by default.
    virtual void PutAwayTrackBelow(float z) { (void)z; }
};

}  // namespace game
