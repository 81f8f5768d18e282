#pragma once

// A button's click stream that lets only the first of quick clicks through.

#include "engine/rx/Observable.h"

#include <chrono>

namespace engine::ui {
class Button;
}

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

/// The button's clicks, each dropped that comes within `seconds` of game time after one that
/// passed: a double tap buys once. Subscribing to it after the button has gone gives nothing.
engine::Observable<engine::Unit> OnClickThrottleFirst(engine::ui::Button& button,
                                                      double seconds = DefaultThrottleSeconds);
template <typename Rep, typename Period>
engine::Observable<engine::Unit> OnClickThrottleFirst(engine::ui::Button& button,
                                                      std::chrono::duration<Rep, Period> window) {
    return OnClickThrottleFirst(button, std::chrono::duration<double>(window).count());
}

}  // namespace core::ButtonExtensions
