/*
 * Reads the haptics switch straight from the live save record and changes it through a batch
 * command, so a new value waits for the next write request before it reaches the file.
 */
#pragma once

// The saved haptics switch, with its command.

#include "core/Haptics/IHapticsRepository.h"
#include "game/SaveGame/SaveCommands.h"

#include <boost/describe/class.hpp>

namespace game {

class HapticsWriteCommand final : public BatchCommand {
public:
    explicit HapticsWriteCommand(bool hapticsEnabled) : HapticsEnabled(hapticsEnabled) {}
    void Execute() override { Save().HapticsSave.Enabled = HapticsEnabled; }
    bool HapticsEnabled;
};

class HapticsRepository final : public core::IHapticsRepository {
public:
    explicit HapticsRepository(ICommandApplier& save) : _save(save) {}
    // Gives true on a fresh record, because `HapticsSave::Enabled` starts as true.
    bool GetHaptics() const override { return _save.Save().HapticsSave.Enabled; }
    void SetHaptics(bool value) override { _save.Apply(HapticsWriteCommand(value)); }

private:
    ICommandApplier& _save;

    BOOST_DESCRIBE_CLASS(HapticsRepository, (core::IHapticsRepository), (), (), ())
};

}  // namespace game
