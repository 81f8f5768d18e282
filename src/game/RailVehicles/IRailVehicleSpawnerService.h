#pragma once

#include <glm/vec3.hpp>

namespace game {

/// Where the train is.
class IRailVehicleSpawnerService {
public:
    virtual ~IRailVehicleSpawnerService() = default;
    /// The world position of the engine.
    virtual glm::vec3 GetTrainPosition() const = 0;
};

}  // namespace game
