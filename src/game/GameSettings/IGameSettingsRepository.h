#pragma once

// The saved settings as the settings screen and the sound read them.

#include <string>
#include <string_view>

namespace game {

/// The player's settings in the save: the two volumes (0 to 100) and which settings buttons were
/// ever pressed. Every change is one command, written with the next write request.
class IGameSettingsRepository {
public:
    virtual ~IGameSettingsRepository() = default;
    /// Keeps the saved effects volume.
    virtual void SetMusicVolume(int value) = 0;
    /// Keeps the saved music volume.
    virtual void SetSfxVolume(int value) = 0;
    virtual int GetMusicVolume() const = 0;
    virtual int GetSfxVolume() const = 0;
    virtual void SetButtonClicked(std::string_view buttonId) = 0;
    /// False for a button never pressed.
    virtual bool GetButtonClicked(std::string_view buttonId) const = 0;
};

}  // namespace game
