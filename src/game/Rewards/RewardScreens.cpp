/*
 * Shows rewards on cards, plays the claim screen and lists the chances of rewards. On a claim,
 * RewardClaimPopupView creates a presenter, which merges equal rewards, lets RewardClaimContainer
 * pop the cards in and then has the reward handlers animate one after another. The first press on
 * the claim button either cuts the card animation short or, once that has ended, starts the
 * handlers. When the last handler reports back, the popup hides. The presenter replaces its
 * subscriptions at each stage, so a press acts on the current stage alone.
 */
#include "game/Rewards/RewardScreens.h"

#include "core/Audio/AudioHelper.h"
#include "core/Audio/AudioIds.h"
#include "core/ExtensionMethods/Notation.h"
#include "core/Formatting/NumberFormat.h"
#include "core/Localization/QuenbryLocalization.h"
#include "core/Popups/IPopupService.h"
#include "core/ToastNotification/IToastService.h"
#include "engine/assets/Registry.h"
#include "engine/base/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "game/Prompts/PromptService.h"
#include "game/Rewards/RewardServices.h"

#include <algorithm>
#include <cmath>

RAILHEAD_COMPONENT(game::MultiplierRewardView);
RAILHEAD_COMPONENT(game::RewardCardView);
RAILHEAD_COMPONENT(game::RewardClaimContainer);
RAILHEAD_COMPONENT(game::RewardClaimPopupView);
RAILHEAD_COMPONENT(game::RewardChanceSlot);
RAILHEAD_COMPONENT(game::RewardsChancesPopupView);
RAILHEAD_CONFIG(game::RarityColorConfig);

namespace game {

namespace {
// Points into the map itself, so the result holds while that entry stays there; null for a rarity
// without colours.
const ColorCollection* Find(const std::map<core::Rarity, ColorCollection>& colors, core::Rarity rarity) {
    auto found = colors.find(rarity);
    return found == colors.end() ? nullptr : &found->second;
}
void SetActive(const engine::Handle<engine::GameObject>& object, bool active) {
    if (auto* target = object.Get()) target->SetActive(active);
}
// Shared by the cards and the chances list, so both write an amount the same way.
std::string Amount(double amount) { return core::DoubleExtensionMethods::ToNotationFloor(amount, "0.##", 2); }
}  // namespace

// A rarity that has no entry gets a default-built colour, here and in the three getters below.
engine::Color RarityColorConfig::GetLightColor(core::Rarity rarity) const {
    const auto* found = Find(_colors, rarity);
    return found ? found->LightColor : engine::Color{};
}
engine::Color RarityColorConfig::GetDarkRarityColor(core::Rarity rarity) const {
    const auto* found = Find(_colors, rarity);
    return found ? found->DarkColor : engine::Color{};
}
engine::Color RarityColorConfig::GetShadowRarityColor(core::Rarity rarity) const {
    const auto* found = Find(_colors, rarity);
    return found ? found->ShadowColor : engine::Color{};
}
engine::Color RarityColorConfig::GetTextRarityColor(core::Rarity rarity) const {
    const auto* found = Find(_colors, rarity);
    return found ? found->TextColor : engine::Color{};
}

void MultiplierRewardView::SetMultiplier(double multiplier) {
    if (auto* text = _multiplierText.Get()) text->text = "x" + core::FormatNumber(multiplier);
}

// ---------------------------------------------------------------------------------------------
// Cards

void RewardCardView::SetReward(const RewardData& rewardData, IRewardViewService& rewardViewService,
                               bool shouldShowToast) {
    if (auto* icon = _rewardIcon.Get()) icon->sprite = rewardViewService.GetRewardIcon(rewardData);
    OverrideText(rewardData.Amount);
    // Dropped before the early return, so a card reused without a toast does not keep the click of
    // its former reward.
    _click.Dispose();
    if (!shouldShowToast) return;
    // The reward is copied into the handler, but the view service is held by reference and must
    // outlive the subscription.
    if (auto* button = _button.Get())
        _click = button->OnClick().Subscribe(
            [this, rewardData, &rewardViewService] { ShowToast(rewardData, rewardViewService); });
}

// Does nothing when the card has no toast service.
void RewardCardView::ShowToast(const RewardData& rewardData, IRewardViewService& rewardViewService) {
    if (_toastService) _toastService->ShowToast(rewardViewService.GetRewardNameWithRarity(rewardData), 2.0f);
}

// Writes all four objects on each call, so no mark of an earlier state stays on. The particles go
// with the unlocked state alone.
void RewardCardView::SetStates(bool claimed, bool unlocked, bool locked, bool particles) {
    SetActive(_claimedRoot, claimed);
    SetActive(_unlockedRoot, unlocked);
    SetActive(_lockedRoot, locked);
    SetActive(_particlesContainer, particles);
}
void RewardCardView::SetAsClaimed() { SetStates(true, false, false, false); }
void RewardCardView::SetAsUnlocked() { SetStates(false, true, false, true); }
void RewardCardView::SetAsLocked() { SetStates(false, false, true, false); }
void RewardCardView::TurnOffAllStates() { SetStates(false, false, false, false); }

// Takes the place of the toast click. SetReward drops this handler in turn, so call it after
// SetReward.
void RewardCardView::OverrideButtonClick(std::function<void()> onClick) {
    _click.Dispose();
    if (auto* button = _button.Get()) _click = button->OnClick().Subscribe(std::move(onClick));
}
void RewardCardView::OverrideText(double amount) { OverrideText(Amount(amount)); }
void RewardCardView::OverrideText(const std::string& text) {
    if (auto* label = _rewardAmount.Get()) label->text = text;
}

// ---------------------------------------------------------------------------------------------
// The claim screen

void RewardClaimContainer::Construct(IRewardViewService& rewardViewService, engine::Tweens& tweens) {
    _rewardViewService = &rewardViewService;
    _tweens = &tweens;
}

// Gathered anew from the row's children at each call; children without a card component are passed
// over.
std::vector<RewardCardView*> RewardClaimContainer::Cards() const {
    std::vector<RewardCardView*> cards;
    if (auto* parent = _rewardContainer.Get())
        for (auto* child : parent->Children())
            if (auto* card = child->GetComponent<RewardCardView>()) cards.push_back(card);
    return cards;
}

// Creates one card per reward and plays their pops as one sequence, whose end brings in the hint
// and reports that the screen is ready. Each card grows from nothing to 1.2 in the first half of
// its time and settles at 1 in the second.
void RewardClaimContainer::DrawRewards(const std::vector<RewardData>& rewards) {
    auto* parent = _rewardContainer.Get();
    if (!parent || !_cardTemplate || !_tweens || !_rewardViewService) {
        engine::log::Error("{} cannot draw its rewards: it lacks its card, its row or its services",
                           Owner().Name());
        // Completion is still reported, so the presenter goes on to wait for a press and the
        // rewards can be claimed without cards.
        _onClaimScreenSequenceComplete.Publish();
        return;
    }
    auto sequence = engine::Tween::Sequence();
    // The hint stays at zero size until the cards have finished popping.
    if (auto* hint = _claimText.Get()) hint->Transform().SetLocalScale(glm::vec3(0.0f));
    const double half = _rewardAnimDuration / 2.0;
    for (std::size_t k = 0; k < rewards.size(); ++k) {
        auto& card = _cardTemplate.Instantiate(*parent);
        auto* view = card.GetComponent<RewardCardView>();
        if (view) {
            view->SetReward(rewards[k], *_rewardViewService, true);
            // Cards on this screen show no claimed, unlocked or locked mark.
            view->TurnOffAllStates();
        }
        engine::Transform& transform = card.Transform();
        transform.SetLocalScale(glm::vec3(0.0f));
        auto pop = engine::Tween::Sequence();
        pop.Append(engine::ScaleTo(transform, glm::vec3(1.2f), half).SetEase(engine::Ease::OutQuad));
        pop.Append(engine::ScaleTo(transform, glm::vec3(1.0f), half).SetEase(engine::Ease::InQuad));
        // Staggers the cards: with an interval of 0.1 and a duration of 0.4, the fourth card (k =
        // 3) waits 0.3, peaks at 0.5 and rests at 0.7.
        pop.SetDelay(static_cast<double>(k) * _rewardInterval);
        sequence.Join(std::move(pop));
    }
    sequence.OnComplete([this] {
        if (auto* hint = _claimText.Get())
            _scaleTween = _tweens->Play(
                Lifetime(), engine::ScaleTo(hint->Transform(), glm::vec3(1.0f), _rewardAnimDuration)
                                .SetEase(engine::Ease::OutQuad));
        _onClaimScreenSequenceComplete.Publish();
    });
    _rewardSequence = _tweens->Play(Lifetime(), std::move(sequence));
    core::AudioHelper::Play(core::AudioIds::RewardUnlock);
}

// The order matters. Announcing the skip first makes the presenter drop its subscriptions and
// start the rewards, so the completion that follows no longer reaches it. The other way round,
// completion would move it to WaitForClick, and it would wait for a second press although the
// popup hides itself at the first.
void RewardClaimContainer::SkipRewardSequenceAnimation() {
    _onSequenceSkipped.Publish();
    if (_rewardSequence.IsActive()) _rewardSequence.Complete();
}

void RewardClaimContainerPresenter::Init(RewardClaimContainer& container,
                                         std::vector<std::shared_ptr<IRewardGiverHandler>> rewards,
                                         engine::Subject<>& onClaimPressed, IRewardDataComparer& comparer) {
    _rewardClaimContainer = &container;
    _onClaimBtnClicked = &onClaimPressed;
    _rewardDataComparer = &comparer;

    // Equal rewards become one: grouped by id in order of first appearance, folded left to right.
    std::vector<std::shared_ptr<IRewardGiverHandler>> grouped;
    // Null handlers are skipped. Given coins, NoAds and coins again, the first coins handler
    // absorbs the second and two handlers remain. Merge acts on the caller's shared handler, not
    // on a copy.
    for (auto& reward : rewards) {
        if (!reward) continue;
        auto same = std::ranges::find_if(grouped, [&](const auto& first) {
            return first->RewardData().RewardId == reward->RewardData().RewardId;
        });
        if (same == grouped.end())
            grouped.push_back(reward);
        else
            (*same)->Merge(*reward);
    }
    // Both comparisons run in descending order, so "Currency" rewards play before "Benefit" ones.
    std::ranges::stable_sort(grouped, [](const auto& a, const auto& b) {
        if (a->RewardData().RewardType != b->RewardData().RewardType)
            return a->RewardData().RewardType > b->RewardData().RewardType;
        return a->RewardData().RewardId > b->RewardData().RewardId;
    });
    _groupedRewardsForAnimation = std::move(grouped);

    // Of these three, the press leads to a skip, the skip starts the rewards, and an undisturbed
    // end of the animation leads to waiting for a press.
    onClaimPressed.First().Subscribe(*_subscriptions,
                                     [this] { _rewardClaimContainer->SkipRewardSequenceAnimation(); });
    container.OnSequenceSkipped().First().Subscribe(*_subscriptions, [this] { ShowRemainingRewards(); });
    container.OnClaimScreenSequenceComplete().First().Subscribe(*_subscriptions, [this] { WaitForClick(); });
    // Comes last because drawing may report completion before it returns, and the subscriptions
    // must be in place by then.
    container.DrawRewards(ClaimScreenRewards());
}

// Builds the list the cards show, which can differ from the handlers that play: a reward with a
// generated id is replaced by what it generated. Amounts of equal type and id are then added up,
// so 100 coins and a generated 25 of the same coins become one card of 125.
std::vector<RewardData> RewardClaimContainerPresenter::ClaimScreenRewards() const {
    std::vector<RewardData> merged;
    for (const auto& handler : _groupedRewardsForAnimation) {
        const std::string& id = handler->RewardData().RewardId;
        std::vector<RewardData> contributed;
        if (std::ranges::find(GeneratedRewardIds, id) != std::end(GeneratedRewardIds))
            contributed = handler->GetGeneratedRewardData();
        else
            contributed.push_back(handler->RewardData());
        for (auto& reward : contributed) {
            auto same = std::ranges::find_if(merged, [&](const RewardData& seen) {
                return seen.RewardType == reward.RewardType && seen.RewardId == reward.RewardId;
            });
            if (same == merged.end())
                merged.emplace_back(reward.RewardType, reward.RewardId, reward.Amount);
            else
                same->Amount += reward.Amount;
        }
    }
    // A negative Compare puts the first reward ahead. It must order rewards consistently, as
    // std::sort requires.
    std::ranges::sort(merged, [this](const RewardData& a, const RewardData& b) {
        return _rewardDataComparer->Compare(a, b) < 0;
    });
    return merged;
}

// Runs when the cards have finished. Ending the old subscriptions takes the skip off the claim
// button, so the next press starts the rewards instead.
void RewardClaimContainerPresenter::WaitForClick() {
    _subscriptions->End();
    _subscriptions = std::make_unique<engine::Lifetime>();
    _onClaimBtnClicked->First().Subscribe(*_subscriptions, [this] { ShowRemainingRewards(); });
}

// Reached by a skip or by a press after the animation. Nothing is subscribed to the new lifetime,
// so further presses have no effect while the rewards play.
void RewardClaimContainerPresenter::ShowRemainingRewards() {
    _subscriptions->End();
    _subscriptions = std::make_unique<engine::Lifetime>();
    AnimateNext();
}

// Each handler gets this method as its callback, so the rewards play strictly in turn. One that
// does not call back holds up the rest and the final announcement. An empty list announces at
// once.
void RewardClaimContainerPresenter::AnimateNext() {
    if (_groupedRewardsForAnimation.empty()) {
        _allRewardsClaimed.Publish();
        return;
    }
    auto next = _groupedRewardsForAnimation.front();
    // Removed before it animates: a handler that calls back at once must find the next reward at
    // the front, not itself.
    _groupedRewardsForAnimation.erase(_groupedRewardsForAnimation.begin());
    next->Animate([this] { AnimateNext(); });
}

void RewardClaimPopupView::Construct(IPromptService* promptService, core::IPopupService& popupService,
                                     IRewardDataComparer& comparer) {
    _promptService = promptService;
    _popupService = &popupService;
    _comparer = &comparer;
}

void RewardClaimPopupView::Show(const std::shared_ptr<core::PopupParameters>& parameters) {
    // Missing parameters and parameters of another type both give null here and close the popup.
    auto* claim = dynamic_cast<RewardClaimPopupParameters*>(parameters.get());
    auto* container = _rewardClaimContainer.Get();
    if (!claim || !container) {
        engine::log::Error("The reward claim was shown without its rewards; it closes");
        Hide();
        return;
    }
    Popup::Show();
    if (_promptService) _promptService->CancelTriggerPromptQueue();
    _presenter = std::make_unique<RewardClaimContainerPresenter>();
    // Subscribed before Init, so the popup is already listening when the presenter starts.
    _presenter->AllRewardsClaimed().Subscribe(Lifetime(),
                                              [this] { _popupService->Hide(core::PopupName::RewardClaim); });
    _presenter->Init(*container, claim->Rewards, OnClaimBtnClicked, *_comparer);
    // Without a key the title keeps the text it already has.
    if (!claim->LocalizationKey.empty())
        if (auto* title = _titleText.Get())
            title->text = core::QuenbryLocalization::Get(claim->LocalizationKey,
                                                         core::QuenbryLocalization::DefaultTable);
    if (auto* button = _claimButton.Get())
        Lifetime().Add(button->OnClick().Subscribe([this] {
            // Publishing may play the rewards through and hide this popup before it returns, hence
            // the check that the object still lives before it is touched.
            OnClaimBtnClicked.Publish();
            // Out of sight at the first press, but open until every reward has played.
            if (!IsDestroyed() && Alive()) Owner().SetActive(false);
        }));
}

// ---------------------------------------------------------------------------------------------
// The chances screen

void RewardChanceSlot::Init(const std::string& icon, const std::string& description,
                            const std::string& probability) {
    if (auto* image = _rewardIcon.Get()) image->sprite = icon;
    if (auto* text = _rewardNameText.Get()) text->text = description;
    if (auto* text = _probabilityText.Get()) text->text = probability;
}

// Tests the rounded text rather than the number: where the decimal sign is a point, 0.004 becomes
// "0.00" and reads "-", while 12.5 reads "12.50%".
std::string ChanceText(double probabilityPercent) {
    // Compared in the player's culture, so "0,00" reads "-" as "0.00" does.
    const std::string text = core::FormatNumber(probabilityPercent, "F2");
    return text == core::FormatNumber(0.0, "F2") ? "-" : text + "%";
}

void RewardsChancesPopupView::Show(const std::shared_ptr<core::PopupParameters>& parameters) {
    // Covers null parameters as well, since the cast then yields null.
    if (!dynamic_cast<const RewardsChancesPopupPresenter::Parameters*>(parameters.get())) {
        engine::log::Error("The rewards' chances were shown without their list; it closes");
        Hide();
        return;
    }
    Popup::Show(parameters);
}

// Wires the close button and the area outside to the same action, then fills the list with one
// slot per chance. The close handlers are set up before the parameters are checked, so they do not
// depend on a valid list.
void RewardsChancesPopupPresenter::Init() {
    auto* view = View();
    if (!view) return;
    auto close = [this] { _popupService.Hide(core::PopupName::RewardsChances); };
    if (auto* button = view->CloseButton.Get()) view->Lifetime().Add(button->OnClick().Subscribe(close));
    if (auto* button = view->OutsideClickArea.Get()) view->Lifetime().Add(button->OnClick().Subscribe(close));
    const auto* parameters = dynamic_cast<const Parameters*>(PopupPresenter::Parameters().get());
    auto* container = view->_slotsContainer.Get();
    if (!parameters || !container || !view->_slotTemplate) return;  // the view refuses it as it shows
    for (const auto& chance : parameters->RewardChances) {
        auto* slot = view->_slotTemplate.Instantiate(*container).GetComponent<RewardChanceSlot>();
        if (!slot) continue;
        const RewardData& reward = chance.RewardData;
        // An amount is written when it exceeds 1: a reward of 250 shows the amount and then the
        // name, a single item or "NoAds" with amount 1 the name alone.
        std::string description = reward.Amount > 1 ? Amount(reward.Amount) + " " : std::string();
        description += _viewService.GetRewardNameWithRarity(reward);
        slot->Init(_viewService.GetRewardIcon(reward), description, ChanceText(chance.ProbabilityPercent));
    }
}

}  // namespace game
