#pragma once

// The wall clock, real or simulated, and the one game clock that the frame loop advances.

#include <cmath>
#include <cstdint>
#include <memory>

namespace engine {

/// Where the wall clock comes from: the system, or a simulated one that tests and the driver move.
class IWallClock {
public:
    virtual ~IWallClock() = default;
    /// Unix time in milliseconds.
    virtual std::int64_t NowUnixMs() const = 0;
};

class SystemWallClock final : public IWallClock {
public:
    std::int64_t NowUnixMs() const override;
};

/// A wall clock that moves only when told: with each frame (`Advance`) and by jumps (`Jump`).
class SimulatedWallClock final : public IWallClock {
public:
    explicit SimulatedWallClock(std::int64_t epochUnixMs) : _epochMs(epochUnixMs) {}
    std::int64_t NowUnixMs() const override { return _epochMs + std::llround(_elapsedMs); }
    /// Fractions of a millisecond add up: 60 frames of 1/60 s are exactly one second.
    void Advance(double seconds) { _elapsedMs += seconds * 1000.0; }
    void Jump(double seconds) { Advance(seconds); }

private:
    std::int64_t _epochMs;
    double _elapsedMs = 0.0;
};

/// The one clock of the game. The frame loop advances it; everything that waits reads it.
/// Game time follows the time scale and stands still at scale 0; unscaled time does not.
/// A frame counts for at most `MaxFrameSeconds`, so a stall does not teleport the world.
class Clock {
public:
    static constexpr double MaxFrameSeconds = 1.0 / 3.0;
    static constexpr double FixedStepSeconds = 0.02;

    explicit Clock(std::shared_ptr<IWallClock> wallClock);

    /// Starts a frame that lasted `unscaledSeconds` of real (or simulated) time.
    void BeginFrame(double unscaledSeconds);

    double DeltaTime() const { return _delta; }
    double UnscaledDeltaTime() const { return _unscaledDelta; }
    double Time() const { return _time; }
    double UnscaledTime() const { return _unscaledTime; }
    std::uint64_t FrameCount() const { return _frame; }

    double TimeScale() const { return _timeScale; }
    void SetTimeScale(double scale) { _timeScale = scale < 0.0 ? 0.0 : scale; }

    /// Physics steps owed this frame, at `FixedStepSeconds` of game time each.
    int TakeFixedSteps();
    double FixedTime() const { return _fixedTime; }

    std::int64_t WallClockMs() const { return _wallClock->NowUnixMs(); }
    IWallClock& WallClock() { return *_wallClock; }

private:
    std::shared_ptr<IWallClock> _wallClock;
    double _delta = 0.0;
    double _unscaledDelta = 0.0;
    double _time = 0.0;
    double _unscaledTime = 0.0;
    double _timeScale = 1.0;
    double _fixedTime = 0.0;
    std::uint64_t _frame = 0;
};

}  // namespace engine
