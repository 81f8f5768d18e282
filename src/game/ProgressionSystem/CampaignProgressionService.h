#pragma once

// The campaign progress as a run records it.

#include "engine/di/Lifecycle.h"
#include "game/ProgressionSystem/IProgressionService.h"

#include <boost/describe/class.hpp>

namespace game {

/// The campaign progress as the run records it.
class ICampaignProgressionRepository : public IProgressionRepository {
public:
    /// Saves `levelIndex` as the highest completed stage when it is above the saved one, and asks for
    /// the save to be written; a smaller or equal index changes nothing.
    virtual void SetLevelIndexCompleted(int levelIndex) = 0;

    BOOST_DESCRIBE_CLASS(ICampaignProgressionRepository, (IProgressionRepository), (), (), ())
};

/// The stage of the run (the saved highest completed stage plus one) and the largest row the train
/// has reached. Initialises before the scene's other services, which read the stage.
class CampaignProgressionService final : public IProgressionService, public engine::IInitializable {
public:
    explicit CampaignProgressionService(ICampaignProgressionRepository& repository);

    void Initialize() override;

    int GetCurrentLevel() const override { return _currentLevel; }
    void SetLevelCompleted() override;
    int GetMaxDistanceReached() const override { return _maxDistanceReached; }
    void SetMaxDistanceReached(int distance) override;

private:
    ICampaignProgressionRepository& _repository;
    int _currentLevel = 0;
    int _maxDistanceReached = 0;

    BOOST_DESCRIBE_CLASS(CampaignProgressionService, (IProgressionService, engine::IInitializable), (), (),
                         ())
};

}  // namespace game
