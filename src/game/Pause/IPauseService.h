#pragma once

namespace game {

/// The run's one paused flag, over the engine's time scale. The rail prompt, the perk selection and
/// the pause popup share it; it is not counted, so the last call wins.
class IPauseService {
public:
    virtual ~IPauseService() = default;
    virtual void PauseGame(bool paused) = 0;
    virtual bool IsGamePaused() const = 0;
};

}  // namespace game
