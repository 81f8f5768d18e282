/*
 * Fills perk cards and turns a tap on one into a call with its perk id. The popup makes one card
 * from the template per offered perk, and a tap runs through that card's callback to the handler
 * the popup holds at that moment. Handles that resolve to nothing are skipped, so a card works
 * without some of its parts.
 */
#include "game/GameplayPerks/PerkSelectionPopupView.h"

#include "engine/assets/Assets.h"
#include "engine/assets/Registry.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/FeedbackPlayer.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

RAILHEAD_COMPONENT(game::PerkCardView);
RAILHEAD_COMPONENT(game::PerkSelectionPopupView);

namespace game {

void PerkCardView::Setup(const PerkCardData& card, std::function<void()> onSelected) {
    _perkId = card.PerkId;
    if (auto* text = _perkTitle.Get()) text->text = card.Title;
    if (auto* text = _perkDescription.Get()) text->text = card.Description;
    if (auto* icon = _perkIcon.Get()) icon->sprite = card.Sprite;
    if (auto* button = _selectButton.Get())
        Lifetime().Add(button->OnClick().Subscribe([select = std::move(onSelected)] { select(); }));
    if (auto* appear = _appearFeedbacks.Get()) {
        appear->SetUnscaledTime(true);  // the run is paused under the popup
        appear->Play(card.AppearDelay);
    }
}

void PerkSelectionPopupView::SetSelectionCountText(const std::string& text) {
    if (auto* count = _countText.Get()) count->text = text;
}

// Without a container nothing changes. Otherwise each child of the container is destroyed,
// whatever it is, and the new cards follow in the order given, so an empty list leaves no cards.
void PerkSelectionPopupView::ShowCards(const std::vector<PerkCardData>& cards) {
    auto* container = _cardsContainer.Get();
    if (!container) return;
    for (auto* child : container->Owner().Children()) child->Destroy();
    for (const PerkCardData& card : cards) {
        auto& object = engine::resources::Current().Instantiate(_cardTemplate, container->Owner());
        if (auto* view = object.GetComponent<PerkCardView>())
            view->Setup(card, [this, id = card.PerkId] {
                // The choice may close this popup, so the callback is copied out first.
                if (auto select = _onSelected) select(id);
            });
    }
}

}  // namespace game
