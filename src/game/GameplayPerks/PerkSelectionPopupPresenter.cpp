/*
 * Runs the perk popup through a series of picks: it deals a set of cards, passes the chosen perk
 * to the perk service and deals again while picks are pending. The service owns the pending
 * number; the presenter keeps only the two counters of the title. Init connects the card clicks
 * and then calls Initialize, which reads the pending amount and draws. When nothing is pending,
 * the selection is stopped first and the popup hidden last.
 */
#include "game/GameplayPerks/PerkSelectionPopupPresenter.h"

#include "core/Formatting/NumberFormat.h"
#include "core/Localization/QuenbryLocalization.h"
#include "core/Popups/IPopupService.h"
#include "engine/base/Log.h"

#include <fmt/args.h>
#include <fmt/format.h>

namespace game {

PerkSelectionPopupPresenter::PerkSelectionPopupPresenter(IPerkService& perks, IPerkEvents& events,
                                                         const PerksViewConfig& viewConfig,
                                                         core::IPopupService& popups)
    : _perks(perks), _events(events), _viewConfig(viewConfig), _popups(popups) {}

void PerkSelectionPopupPresenter::Init() {
    auto* view = View();
    if (!view) return;
    // The click handler is in place before Initialize shows the first cards.
    view->SetCardSelected([this](const std::string& perkId) { OnCardSelected(perkId); });
    Initialize(*view);
}

void PerkSelectionPopupPresenter::Initialize(IPerkSelectionView& view) {
    _view = &view;
    // This is the number of the pick being made, not of those done: 2 pending picks open as (1/2),
    // and one more added before the first click makes it (1/3).
    _currentSelectionCount = 1;
    _totalSelectionCount = _perks.GetPendingPerkAmount();
    _events.OnPerkSelectionAdded().Subscribe(_lifetime, [this](int added) {
        _totalSelectionCount += added;
        DrawCount();
    });
    Draw();
}

void PerkSelectionPopupPresenter::OnCardSelected(const std::string& perkId) {
    // The counter moves before Draw so that the new cards carry the number of the next pick.
    // SelectPerk takes one pending pick, so the check after it sees what is left: with 2 pending,
    // the first click redraws as (2/2) and the second goes on to stop the selection.
    ++_currentSelectionCount;
    _perks.SelectPerk(perkId);
    if (_perks.GetPendingPerkAmount() > 0) {
        Draw();
        return;
    }
    _perks.StopPerksSelection();
    // A level gained while the selection ended has joined this popup: it stays for that pick.
    if (_perks.GetPendingPerkAmount() > 0) {
        // The counter already stands one past the finished picks, and the added event has raised
        // the total, so a popup that ended at (2/2) goes on as (3/3).
        Draw();
        return;
    }
    _popups.Hide(core::PopupName::PerkSelection);
}

void PerkSelectionPopupPresenter::DrawCount() {
    if (_view)
        _view->SetSelectionCountText(
            core::Format(core::QuenbryLocalization::GetOr("PERK_SELECT_COUNT", "Select Perk ({0}/{1})"),
                         _currentSelectionCount, _totalSelectionCount));
}

void PerkSelectionPopupPresenter::Draw() {
    DrawCount();
    std::vector<PerkCardData> cards;
    double delay = 0.0;
    // A table with few groups can yield fewer perks than CardCount, and then fewer cards are
    // shown.
    for (const PerkData* perk : _perks.GetRandomPerks(CardCount)) {
        const PerksViewData& look = _viewConfig.GetViewData(perk->Id);
        // The card's texts are keys of the table; one that is not reads as written.
        const std::string title = core::QuenbryLocalization::GetOr(look.Title, look.Title);
        const std::string description = core::QuenbryLocalization::GetOr(look.Description, look.Description);
        cards.push_back({perk->Id, title, FormatDescription(description, *perk), look.Sprite, delay});
        // The delays start at 0 and grow by one step per card, so the third card waits two steps.
        delay += CardAppearStep;
    }
    if (_view) _view->ShowCards(cards);
}

std::string PerkSelectionPopupPresenter::FormatDescription(const std::string& description,
                                                           const PerkData& perk) {
    fmt::dynamic_format_arg_store<fmt::format_context> values;
    // Each value goes in as finished text, so {0} shows a first stat of 0.25 as "0.25". A numeric
    // format such as {0:.1f} does not fit text and ends in the catch below; values the description
    // does not use are ignored.
    for (const auto& [id, value] : perk.Stats) values.push_back(fmt::format("{}", value));
    try {
        return fmt::vformat(description, values);
    } catch (const fmt::format_error&) {
        engine::log::Error("[GameplayPerks] The description of perk {} asks for more values than it has",
                           perk.Id);
        // The card then shows the raw description with its placeholders, and the popup stays
        // usable.
        return description;
    }
}

}  // namespace game
