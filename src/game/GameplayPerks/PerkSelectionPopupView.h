#pragma once

// The perk popup and its cards.

#include "core/Popups/Popup.h"
#include "engine/scene/Object.h"
#include "game/GameplayPerks/PerkSelectionView.h"

#include <boost/describe/class.hpp>

#include <functional>
#include <string>
#include <vector>

namespace engine {
class FeedbackPlayer;
}
namespace engine::ui {
class Button;
class Image;
class Text;
class RectTransform;
}  // namespace engine::ui

namespace game {

/// One perk on offer: its title, what it does, its icon and the button that takes it.
class PerkCardView final : public engine::Component {
public:
    /// Fills the card and plays its entrance after `card.AppearDelay` seconds.
    void Setup(const PerkCardData& card, std::function<void()> onSelected);
    const std::string& PerkId() const { return _perkId; }

private:
    std::string _perkId;
    engine::Handle<engine::ui::Button> _selectButton;
    engine::Handle<engine::ui::Text> _perkTitle;
    engine::Handle<engine::ui::Text> _perkDescription;
    engine::Handle<engine::ui::Image> _perkIcon;
    engine::Handle<engine::FeedbackPlayer> _appearFeedbacks;

    BOOST_DESCRIBE_CLASS(PerkCardView, (), (), (),
                         (_selectButton, _perkTitle, _perkDescription, _perkIcon, _appearFeedbacks))
};

/// The perk choice over the paused run: a count of the picks and three cards made from the card
/// template. Its presenter decides what the cards offer.
class PerkSelectionPopupView final : public core::Popup, public IPerkSelectionView {
public:
    core::PopupName GetPopupName() const override { return core::PopupName::PerkSelection; }

    void SetSelectionCountText(const std::string& text) override;
    void ShowCards(const std::vector<PerkCardData>& cards) override;
    /// Called with the perk id of a tapped card.
    void SetCardSelected(std::function<void(const std::string&)> onSelected) {
        _onSelected = std::move(onSelected);
    }

private:
    std::function<void(const std::string&)> _onSelected;
    engine::Handle<engine::ui::Text> _countText;
    engine::Handle<engine::ui::RectTransform> _cardsContainer;
    std::string _cardTemplate = "PerkCardView";

    BOOST_DESCRIBE_CLASS(PerkSelectionPopupView, (core::Popup), (), (),
                         (_countText, _cardsContainer, _cardTemplate))
};

}  // namespace game
