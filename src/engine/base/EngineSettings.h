#pragma once

// What the game asks of the device when it starts: frame rate, sleep and touch.

namespace engine {

/// What the game asks of the device at start-up; the host honours it. The application provides one
/// to its world (`world.System<EngineSettings>()`).
struct EngineSettings {
    int targetFrameRate = 60;
    bool screenNeverSleeps = true;
    /// The host reads one pointer, the mouse, which SDL drives from a touch screen's first finger:
    /// a second finger is never seen, so only the game's choice, off, is honoured.
    bool multiTouch = false;
};

}  // namespace engine
