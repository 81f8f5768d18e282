#pragma once

namespace core {

/// Lets the first of quick clicks through: a click passes, and every click within `window`
/// seconds after a passed one is dropped. Times are game time, so a paused game holds the window.
class ThrottleFirst {
public:
    explicit ThrottleFirst(double windowSeconds) : _window(windowSeconds) {}

    /// Whether a click at `now` passes.
    bool Pass(double now) {
        if (_passed && now - _lastPassed < _window) return false;
        _passed = true;
        _lastPassed = now;
        return true;
    }

private:
    double _window;
    double _lastPassed = 0;
    bool _passed = false;
};

}  // namespace core

namespace core::ButtonExtensions {

/// The window of `OnClickThrottleFirst` when none is given.
inline constexpr double DefaultThrottleSeconds = 1.0;

}  // namespace core::ButtonExtensions
