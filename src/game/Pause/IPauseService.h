#pragma once

// The run's paused flag.

#include <functional>

namespace game {

/// The run's one paused flag, over the engine's time scale. The rail prompt, the perk selection and
/// the pause popup share it; it is not counted, so the last call wins.
class IPauseService {
public:
    virtual ~IPauseService() = default;
    /// Time scale 0 when paused, 1 otherwise; then announces the argument.
    virtual void PauseGame(bool paused) = 0;
    virtual bool IsGamePaused() const = 0;
    /// Slows the game to a tenth over a second of unscaled time, then pauses.
    virtual void AnimateToPause(std::function<void()> onComplete = nullptr) = 0;
    /// Announces the end of the pause at once, then brings time back to full speed over half a second.
    virtual void AnimateOutPause(std::function<void()> onComplete = nullptr) = 0;
};

}  // namespace game
