#pragma once

// The perks chosen in a run and the selections still pending.

#include "core/Popups/IPopupService.h"
#include "engine/di/Lifecycle.h"
#include "game/GameplayPerks/CampaignPerkConfig.h"
#include "game/GameplayPerks/IPerkEvents.h"
#include "game/GameplayPerks/IPerkService.h"
#include "game/Pause/IPauseService.h"

#include <boost/describe/class.hpp>

namespace engine {
class World;
}

namespace game {

/// The perks chosen in this run and the selections still pending. Each pending selection is one
/// pick in the perk popup; selections asked for while the popup is open join it, so there is only
/// ever one popup and one perk per level.
class PerkService final : public IPerkService, public engine::IDisposable {
public:
    PerkService(IPerkConfig& config, IPauseService& pause, core::IPopupService& popups, IPerkEvents& events,
                engine::World& world);

    void SelectPerk(std::string_view id) override;
    std::vector<double> GetPerkStats(std::string_view statId) const override;
    void StopPerksSelection() override;
    void StartPerkSelection(int perkAmount) override;
    std::vector<const PerkData*> GetRandomPerks(int count) override;
    int GetPendingPerkAmount() const override { return _pendingPerkAmount; }
    void Dispose() override { _currentPerks.clear(); }

private:
    IPerkConfig& _config;
    IPauseService& _pause;
    core::IPopupService& _popups;
    IPerkEvents& _events;
    engine::World& _world;
    std::vector<const PerkData*> _currentPerks;  // in the order chosen; a perk chosen twice is here twice
    int _pendingPerkAmount = 0;

    BOOST_DESCRIBE_CLASS(PerkService, (IPerkService, engine::IDisposable), (), (), ())
};

}  // namespace game
