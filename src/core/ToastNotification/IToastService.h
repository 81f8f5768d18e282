#pragma once

// Short notices over the interface, as features show them.

#include <glm/vec3.hpp>

#include <string_view>

namespace core {

/// A short notice over the interface that drifts and fades by itself ("Not enough coins!").
class IToastService {
public:
    virtual ~IToastService() = default;
    /// Shows `message`, fading over `duration` seconds of unscaled time, displaced by
    /// `customOffset` canvas units. A toast already on screen takes the new text and starts over.
    virtual void ShowToast(std::string_view message, float duration, glm::vec3 customOffset = {}) = 0;
};

}  // namespace core
