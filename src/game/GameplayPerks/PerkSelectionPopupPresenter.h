#pragma once

// The logic of the perk popup.

#include "core/Popups/PopupPresenter.h"
#include "engine/base/Lifetime.h"
#include "game/GameplayPerks/IPerkEvents.h"
#include "game/GameplayPerks/IPerkService.h"
#include "game/GameplayPerks/PerkSelectionPopupView.h"
#include "game/GameplayPerks/PerksViewConfig.h"

#include <string>
#include <vector>

namespace core {
class IPopupService;
}

namespace game {

/// The logic of the perk popup: it offers three perks per pending selection, one pick at a time,
/// and closes after the last. Selections that arrive while it is open raise its total.
class PerkSelectionPopupPresenter final : public core::PopupPresenter<PerkSelectionPopupView> {
public:
    using core::PopupPresenter<PerkSelectionPopupView>::Initialize;
    static constexpr int CardCount = 3;
    static constexpr double CardAppearStep = 0.1;  // seconds between the cards' entrances

    PerkSelectionPopupPresenter(IPerkService& perks, IPerkEvents& events, const PerksViewConfig& viewConfig,
                                core::IPopupService& popups);

    /// Called once the view exists, before it shows.
    void Initialize(IPerkSelectionView& view);
    /// A card's button.
    void OnCardSelected(const std::string& perkId);
    /// The popup service's step: wires the view's cards to this presenter, then `Initialize`.
    void Init() override;
    void Dispose() override { _lifetime.End(); }

    int CurrentSelectionCount() const { return _currentSelectionCount; }
    int TotalSelectionCount() const { return _totalSelectionCount; }

    /// "{0} = 10, {1} = 0.5": a card's description with the perk's values in the general format.
    static std::string FormatDescription(const std::string& description, const PerkData& perk);

private:
    void DrawCount();
    void Draw();

    IPerkService& _perks;
    IPerkEvents& _events;
    const PerksViewConfig& _viewConfig;
    core::IPopupService& _popups;
    IPerkSelectionView* _view = nullptr;
    int _currentSelectionCount = 0;
    int _totalSelectionCount = 0;
    engine::Lifetime _lifetime;
};

}  // namespace game
