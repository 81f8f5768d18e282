#include "game/GameplayPerks/PerkService.h"

#include "engine/scene/World.h"

#include <algorithm>

namespace game {

PerkService::PerkService(IPerkConfig& config, IPauseService& pause, core::IPopupService& popups,
                         IPerkEvents& events, engine::World& world)
    : _config(config), _pause(pause), _popups(popups), _events(events), _world(world) {}

void PerkService::SelectPerk(std::string_view id) {
    _pendingPerkAmount = std::max(0, _pendingPerkAmount - 1);
    if (const PerkData* perk = _config.GetPerkById(id)) _currentPerks.push_back(perk);
}

std::vector<double> PerkService::GetPerkStats(std::string_view statId) const {
    std::vector<double> values;
    for (const PerkData* perk : _currentPerks)
        if (const double* value = perk->FindStat(statId)) values.push_back(*value);
    return values;
}

void PerkService::StopPerksSelection() {
    // A player who paused while the perks were coming up is still in the pause popup: the game
    // stays paused until they continue from there.
    if (!_popups.IsShowing(core::PopupName::Pause)) _pause.PauseGame(false);
    _events.OnPerkSelectionFinished().Publish();
}

void PerkService::StartPerkSelection(int perkAmount) {
    if (perkAmount <= 0) return;
    _pendingPerkAmount += perkAmount;
    _pause.PauseGame(true);
    if (_popups.IsShowing(core::PopupName::PerkSelection))
        _events.OnPerkSelectionAdded().Publish(perkAmount);  // the open popup counts them in
    else
        _popups.Show(core::PopupName::PerkSelection);
}

std::vector<const PerkData*> PerkService::GetRandomPerks(int count) {
    return _config.GetRandomPerks(count, _world.Random());
}

}  // namespace game
