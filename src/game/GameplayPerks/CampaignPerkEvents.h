/*
 * Holds the three subjects behind the run's perk events and returns them by reference, so
 * publishers and subscribers meet only when they share one instance, and the references are good
 * only while that instance lives.
 */
#pragma once

// The run's perk events: a selection finished or added, and experience gained.

#include "game/GameplayPerks/IPerkEvents.h"

#include <boost/describe/class.hpp>

namespace game {

class CampaignPerkEvents final : public IPerkEvents {
public:
    engine::Subject<>& OnPerkSelectionFinished() override { return _onPerkSelectionFinished; }
    engine::Subject<ExperienceEventData>& OnExperienceChanged() override { return _onExperienceChanged; }
    engine::Subject<int>& OnPerkSelectionAdded() override { return _onPerkSelectionAdded; }

private:
    engine::Subject<> _onPerkSelectionFinished;
    engine::Subject<ExperienceEventData> _onExperienceChanged;
    engine::Subject<int> _onPerkSelectionAdded;

    BOOST_DESCRIBE_CLASS(CampaignPerkEvents, (IPerkEvents), (), (), ())
};

}  // namespace game
