#pragma once

#include <glm/vec3.hpp>

#include <string_view>

namespace core {

/// Short messages that show for a while over everything and go by themselves.
class IToastService {
public:
    virtual ~IToastService() = default;
    virtual void ShowToast(std::string_view message, float durationSeconds, glm::vec3 offset = {}) = 0;
};

}  // namespace core
