#pragma once

// What a perk card shows, and the view that shows the cards.

#include <string>
#include <vector>

namespace game {

/// One card of a perk choice, ready to show.
struct PerkCardData {
    std::string PerkId;
    std::string Title;
    std::string Description;  // with the perk's values filled in
    std::string Sprite;
    double AppearDelay = 0.0;  // seconds: the cards come in one after another
};

/// What the perk popup's view does for its presenter.
class IPerkSelectionView {
public:
    virtual ~IPerkSelectionView() = default;
    /// "Select Perk (1/2)".
    virtual void SetSelectionCountText(const std::string& text) = 0;
    /// Replaces the cards on show.
    virtual void ShowCards(const std::vector<PerkCardData>& cards) = 0;
};

}  // namespace game
