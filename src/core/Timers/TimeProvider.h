#pragma once

// The wall clock of the world, as timers read it.

#include "core/Timers/ITimeProvider.h"

#include <boost/describe/class.hpp>

namespace engine {
class World;
}

namespace core {

/// Reads the world's one wall clock, so a simulated clock moves every timer and throttle with it.
class TimeProvider final : public ITimeProvider {
public:
    explicit TimeProvider(engine::World& world) : _world(world) {}

    std::int64_t CurrentTimeMilliseconds() const override;
    std::int64_t CurrentTimeSeconds() const override;

private:
    engine::World& _world;

    BOOST_DESCRIBE_CLASS(TimeProvider, (ITimeProvider), (), (), ())
};

}  // namespace core
