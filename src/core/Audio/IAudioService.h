#pragma once

// Sounds by id, as features ask for them.

#include <string_view>

namespace core {

/// Sounds by id. Requests are collected during the frame and played after all updates: each
/// distinct id once, unless it played less than its throttle time ago, so a burst of the same
/// request sounds once while different sounds never hold each other back.
class IAudioService {
public:
    virtual ~IAudioService() = default;
    /// Asks for the sound at the end of this frame. Unknown ids are reported then.
    virtual void TryPlay(std::string_view id) = 0;
    /// Stops the sound now.
    virtual void Stop(std::string_view id) = 0;
    /// Pauses the sound now.
    virtual void Pause(std::string_view id) = 0;
};

}  // namespace core
