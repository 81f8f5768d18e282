#include "game/ProgressionSystem/CampaignProgressionService.h"

#include <algorithm>
#include <limits>

namespace game {

namespace {
/// The next stage, staying within `int` for any saved number: a save may hold anything.
int NextStage(int stage) {
    return stage < 0 ? 0 : (stage == std::numeric_limits<int>::max() ? stage : stage + 1);
}
}  // namespace

CampaignProgressionService::CampaignProgressionService(ICampaignProgressionRepository& repository)
    : _repository(repository) {}

void CampaignProgressionService::Initialize() {
    const int completed = _repository.GetMaxLevelIndexCompleted();
    _currentLevel = completed < 0 ? 0 : NextStage(completed);
    _maxDistanceReached = 0;
}

void CampaignProgressionService::SetLevelCompleted() {
    _repository.SetLevelIndexCompleted(_currentLevel);
    _currentLevel = NextStage(_currentLevel);
}

void CampaignProgressionService::SetMaxDistanceReached(int distance) {
    _maxDistanceReached = std::max(_maxDistanceReached, distance);
}

}  // namespace game
