/*
 * Fills a quest row's widgets from the values passed in, keeping no copy of the quest. Each setter
 * works on its own widgets and skips those that are not linked, so the setters do not depend on
 * one another's order.
 */
#include "game/Quests/QuestView.h"

#include "core/ExtensionMethods/Notation.h"
#include "core/Formatting/NumberFormat.h"
#include "core/Localization/QuenbryLocalization.h"
#include "engine/assets/Registry.h"
#include "engine/base/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "game/Quests/CollectButtonView.h"
#include "game/Rewards/RewardServices.h"

#include <stdexcept>
#include <string>

RAILHEAD_COMPONENT(game::QuestView);

namespace game {

namespace {
std::string Down(double value) { return core::DoubleExtensionMethods::ToNotationFloor(value, "0.##", 2); }
std::string Up(double value) { return core::DoubleExtensionMethods::ToNotationCeiling(value, "0.##", 2); }
}  // namespace

void QuestView::UpdateLockedState(bool isLocked) {
    if (auto* overlay = _lockedOverlay.Get()) overlay->SetActive(isLocked);
}

void QuestView::EnableAdButton(bool isEnabled) {
    if (auto* root = _adButtonRoot.Get()) root->SetActive(isEnabled);
}

void QuestView::SetType(std::int32_t questType) {
    // Returns before touching either badge, so the row keeps the badge it had.
    if (questType < 0 || questType > 2) return;
    // Both badges are set on each valid call, so going from type 1 to 2 also hides the first.
    if (auto* badge = _premiumBadge.Get()) badge->SetActive(questType == 1);
    if (auto* badge = _premiumPlusBadge.Get()) badge->SetActive(questType == 2);
}

void QuestView::UpdateProgress(const TaskProgress& progress) {
    if (auto* bar = _progressBar.Get()) {
        // The maximum goes first, so the value arrives in the new range: when the goal rises from
        // 10 to 50 with progress 30, the bar already ends at 50.
        bar->maxValue = static_cast<float>(progress.Goal);
        bar->SetValue(static_cast<float>(progress.Progress));
    }
    if (auto* text = _progressText.Get()) text->text = Down(progress.Progress) + "/" + Up(progress.Goal);
}

void QuestView::SetDescription(double goal, std::string_view key) {
    auto* text = _descriptionText.Get();
    if (!text) return;
    const std::string pattern = core::QuenbryLocalization::Get(key, core::QuenbryLocalization::DefaultTable);
    try {
        text->text = core::Format(pattern, Up(goal));
    } catch (const std::invalid_argument& error) {
        engine::log::Error("The quest text {} does not format: {}", key, error.what());
        // A pattern that cannot be formatted is shown raw, so the row still has a text and the
        // error does not reach the caller.
        text->text = pattern;
    }
}

void QuestView::SetReward(const RewardData& rewardData) {
    if (auto* icon = _rewardIcon.Get(); icon && _rewardViewService)
        icon->sprite = _rewardViewService->GetRewardIcon(rewardData);
    if (auto* text = _rewardAmountText.Get()) text->text = Down(rewardData.Amount);
}

// Looks the component up on each call. The result is null when the object is unlinked or carries
// no such component, so callers must check it.
CollectButtonView* QuestView::CollectButton() const {
    auto* object = _collectButtonView.Get();
    return object ? object->GetComponent<CollectButtonView>() : nullptr;
}

}  // namespace game
