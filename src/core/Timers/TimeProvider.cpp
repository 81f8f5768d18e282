#include "core/Timers/TimeProvider.h"

#include "engine/scene/World.h"

namespace core {

std::int64_t TimeProvider::CurrentTimeMilliseconds() const { return _world.Clock().WallClockMs(); }

std::int64_t TimeProvider::CurrentTimeSeconds() const {
    const std::int64_t ms = CurrentTimeMilliseconds();
    // Rounds down for moments before 1970 too, so a second always spans its 1000 milliseconds.
    return ms >= 0 ? ms / 1000 : -((-ms + 999) / 1000);
}

}  // namespace core
