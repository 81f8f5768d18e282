#include "engine/base/Clock.h"

#include <algorithm>
#include <chrono>

namespace engine {

std::int64_t SystemWallClock::NowUnixMs() const {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

Clock::Clock(std::shared_ptr<IWallClock> wallClock) : _wallClock(std::move(wallClock)) {}

void Clock::BeginFrame(double unscaledSeconds) {
    _unscaledDelta = std::clamp(unscaledSeconds, 0.0, MaxFrameSeconds);
    _delta = _unscaledDelta * _timeScale;
    _unscaledTime += _unscaledDelta;
    _time += _delta;
    ++_frame;
}

int Clock::TakeFixedSteps() {
    int steps = 0;
    // A small tolerance keeps a 1/50 s frame from alternating between zero and two steps.
    while (_fixedTime + FixedStepSeconds <= _time + 1e-9) {
        _fixedTime += FixedStepSeconds;
        ++steps;
    }
    return steps;
}

}  // namespace engine
