/*
 * Reads and raises the highest completed stage in the save.
 */
#include "game/ProgressionSystem/CampaignProgressionRepository.h"

namespace game {

int CampaignProgressionRepository::GetMaxLevelIndexCompleted() const {
    return _save.Save().CampaignModeProgressionSave.MaxLevelIndexCompleted;
}

void CampaignProgressionRepository::SetLevelIndexCompleted(int levelIndex) {
    // Replays never lower progress: with 4 saved, completing 3 or 4 writes nothing, while 5 is
    // stored.
    if (levelIndex <= GetMaxLevelIndexCompleted()) return;
    _save.Apply(CampaignProgressionWriteCommand(levelIndex));
    _save.SaveBatch();
}

}  // namespace game
