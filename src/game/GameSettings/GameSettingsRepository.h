/*
 * Reads the player's settings straight from the save and changes them through commands given to
 * the command applier. The repository keeps no copy of its own, so a getter returns whatever the
 * save holds at that moment. Each command carries its values as members and touches the save only
 * in Execute.
 */
#pragma once

// The saved settings over the save, with their commands.

#include "game/GameSettings/IGameSettingsRepository.h"
#include "game/SaveGame/SaveCommands.h"

#include <boost/describe/class.hpp>

#include <string>

namespace game {

// Writes both volumes together, so whoever creates it must supply the one that is not changing as
// well.
class GameSettingsWriteCommand final : public BatchCommand {
public:
    GameSettingsWriteCommand(int musicVolume, int sfxVolume)
        : MusicVolume(musicVolume), SfxVolume(sfxVolume) {}
    void Execute() override {
        Save().GameSettingsSave.MusicVolume = MusicVolume;
        Save().GameSettingsSave.SfxVolume = SfxVolume;
    }
    int MusicVolume;
    int SfxVolume;
};

// Marks a button as pressed. Nothing here clears the mark, and repeating the command leaves the
// save as it was. The command owns its copy of the id, so the caller's text need not outlive it.
class GameSettingsClickedButtonWriteCommand final : public BatchCommand {
public:
    explicit GameSettingsClickedButtonWriteCommand(std::string buttonId) : ButtonId(std::move(buttonId)) {}
    void Execute() override { Save().GameSettingsSave.ClickedButtons.Set(ButtonId, true); }
    std::string ButtonId;
};

class GameCameraSettingsWriteCommand final : public BatchCommand {
public:
    explicit GameCameraSettingsWriteCommand(int cameraMode) : CameraMode(cameraMode) {}
    void Execute() override { Save().GameSettingsSave.CameraMode = CameraMode; }
    int CameraMode;
};

class GameSettingsRepository final : public IGameSettingsRepository {
public:
    explicit GameSettingsRepository(ICommandApplier& save) : _save(save) {}

    // The other volume is read back and written unchanged. With music at 70 and effects at 40,
    // SetMusicVolume(0) writes 0 and 40.
    void SetMusicVolume(int value) override { _save.Apply(GameSettingsWriteCommand(value, GetSfxVolume())); }
    void SetSfxVolume(int value) override { _save.Apply(GameSettingsWriteCommand(GetMusicVolume(), value)); }
    int GetMusicVolume() const override { return _save.Save().GameSettingsSave.MusicVolume; }
    int GetSfxVolume() const override { return _save.Save().GameSettingsSave.SfxVolume; }
    void SetButtonClicked(std::string_view buttonId) override {
        _save.Apply(GameSettingsClickedButtonWriteCommand(std::string(buttonId)));
    }
    bool GetButtonClicked(std::string_view buttonId) const override {
        return _save.Save().GameSettingsSave.ClickedButtons.GetValueOrDefault(std::string(buttonId), false);
    }
    int GetCameraMode() const { return _save.Save().GameSettingsSave.CameraMode; }
    void SetCameraMode(int mode) { _save.Apply(GameCameraSettingsWriteCommand(mode)); }

private:
    ICommandApplier& _save;

    BOOST_DESCRIBE_CLASS(GameSettingsRepository, (IGameSettingsRepository), (), (), ())
};

}  // namespace game
