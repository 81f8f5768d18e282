#pragma once

// The run's perks as the rest of the game sees them.

#include "game/GameplayPerks/PerkData.h"

#include <string_view>
#include <vector>

namespace game {

/// The run's chosen perks and its pending perk selections.
class IPerkService {
public:
    virtual ~IPerkService() = default;
    /// Takes one pending selection (never below 0) and adds the perk to the chosen ones.
    virtual void SelectPerk(std::string_view id) = 0;
    /// The values of one perk stat over the chosen perks, in the order chosen.
    virtual std::vector<double> GetPerkStats(std::string_view statId) const = 0;
    /// Resumes the game, then announces the end of the selection.
    virtual void StopPerksSelection() = 0;
    /// Adds `perkAmount` pending selections and pauses; opens the perk popup, or hands them to the
    /// one already open.
    virtual void StartPerkSelection(int perkAmount) = 0;
    virtual std::vector<const PerkData*> GetRandomPerks(int count) = 0;
    virtual int GetPendingPerkAmount() const = 0;
};

}  // namespace game
