/*
 * Ends the state an object shares with its handles, and throws for dead handles.
 */
#include "engine/scene/Object.h"

#include <fmt/format.h>

namespace engine {

Object::~Object() { _state->alive = false; }

void ThrowDeadHandle(const std::type_info& type) {
    throw DeadHandleError(fmt::format("used a handle of {} whose target no longer exists", type.name()));
}

}  // namespace engine
