#pragma once

// The saved campaign progress, with its command.

#include "game/ProgressionSystem/CampaignProgressionService.h"
#include "game/SaveGame/SaveCommands.h"

#include <boost/describe/class.hpp>

namespace game {

/// Sets the highest completed stage in the save.
class CampaignProgressionWriteCommand final : public BatchCommand {
public:
    explicit CampaignProgressionWriteCommand(int maxLevelIndexCompleted)
        : MaxLevelIndexCompleted(maxLevelIndexCompleted) {}
    void Execute() override {
        Save().CampaignModeProgressionSave.MaxLevelIndexCompleted = MaxLevelIndexCompleted;
    }

    int MaxLevelIndexCompleted;
};

/// The campaign progress in the save. A newly completed stage is applied as a command and then a
/// write is asked for, so it always reaches the file, even when nothing else is pending.
class CampaignProgressionRepository final : public ICampaignProgressionRepository {
public:
    explicit CampaignProgressionRepository(ICommandApplier& save) : _save(save) {}

    int GetMaxLevelIndexCompleted() const override;
    void SetLevelIndexCompleted(int levelIndex) override;

private:
    ICommandApplier& _save;

    BOOST_DESCRIBE_CLASS(CampaignProgressionRepository, (ICampaignProgressionRepository), (), (), ())
};

}  // namespace game
