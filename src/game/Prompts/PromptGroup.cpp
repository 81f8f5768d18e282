/*
 * Sorts a group's prompts into lists by state and builds the queues of those ready to show,
 * highest priority first. An update moves prompts from available to unlocked to displayed and
 * drops the dismissed ones; the queues are then drawn from the unlocked and displayed lists.
 * Forced changes arrive through the handler set in AddPrompt and move a prompt at once. The lists
 * hold plain pointers, so a prompt must be removed before it is destroyed.
 */
#include "game/Prompts/PromptGroup.h"

#include <algorithm>

namespace game {

namespace {
void Remove(std::vector<IPrompt*>& list, IPrompt& prompt) { std::erase(list, &prompt); }

std::vector<IPrompt*> ByPriority(std::vector<IPrompt*> prompts) {
    // Stable, so equal priorities keep their order: 5, 9, 5 becomes 9, then the first 5, then the
    // second.
    std::ranges::stable_sort(prompts,
                             [](IPrompt* a, IPrompt* b) { return a->GetPriority() > b->GetPriority(); });
    return prompts;
}
}  // namespace

PromptGroup::PromptGroup(std::string groupId, int priority, bool shouldResetCooldown,
                         bool useHighPriorityQueue)
    : _shouldResetCooldown(shouldResetCooldown),
      _useHighPriorityQueue(useHighPriorityQueue),
      _groupId(std::move(groupId)),
      _priority(priority) {}

std::vector<IPrompt*>* PromptGroup::ListOf(PromptState state) {
    switch (state) {
        case PromptState::Available:
            return &_availablePrompts;
        case PromptState::Unlocked:
            return &_unlockedPrompts;
        case PromptState::Displayed:
            return &_displayedPrompts;
        // Dismissed prompts are in no list, so they are neither updated, queued nor triggered;
        // callers take null as nothing to do.
        case PromptState::Dismissed:
            return nullptr;
    }
    return nullptr;
}

void PromptGroup::AddPrompt(IPrompt& prompt) {
    if (auto* list = ListOf(prompt.CurrentState())) list->push_back(&prompt);
    // Set for a dismissed prompt as well, so that a forced change can bring it back into a list.
    // The handler keeps `this`, so the group must stay in place while its prompts can call it.
    prompt.SetStateChangeHandler([this](IPrompt& changed, PromptState oldState, PromptState newState) {
        HandlePromptForceChangeState(changed, oldState, newState);
    });
}

void PromptGroup::HandlePromptForceChangeState(IPrompt& prompt, PromptState oldState, PromptState newState) {
    // Removed before it is added, so a forced change to the same state leaves a single entry, now
    // at the end.
    if (auto* list = ListOf(oldState)) Remove(*list, prompt);
    if (auto* list = ListOf(newState)) list->push_back(&prompt);
}

void PromptGroup::UpdateGroup() {
    // By index, so that removing an entry does not skip the one after it.
    for (std::size_t i = 0; i < _availablePrompts.size();) {
        IPrompt* prompt = _availablePrompts[i];
        if (prompt->ShouldUnlock()) {
            // PromptEntry's ChangeState does not call the group's handler, so the pointer is moved
            // here by hand.
            _unlockedPrompts.push_back(prompt);
            _availablePrompts.erase(_availablePrompts.begin() + static_cast<std::ptrdiff_t>(i));
            prompt->ChangeState(PromptState::Unlocked);
        } else {
            ++i;
        }
    }
    for (std::size_t i = 0; i < _unlockedPrompts.size();) {
        IPrompt* prompt = _unlockedPrompts[i];
        // A show changes only the prompt's own state, so this pass catches up with it. Running
        // before the last pass, it lets a shown prompt be dismissed in the same update.
        if (prompt->CurrentState() == PromptState::Displayed) {
            _displayedPrompts.push_back(prompt);
            _unlockedPrompts.erase(_unlockedPrompts.begin() + static_cast<std::ptrdiff_t>(i));
        } else {
            ++i;
        }
    }
    for (std::size_t i = 0; i < _displayedPrompts.size();) {
        IPrompt* prompt = _displayedPrompts[i];
        if (prompt->ShouldDismiss()) {
            _displayedPrompts.erase(_displayedPrompts.begin() + static_cast<std::ptrdiff_t>(i));
            prompt->ChangeState(PromptState::Dismissed);
        } else {
            ++i;
        }
    }
}

std::vector<IPrompt*> PromptGroup::Candidates() const {
    std::vector<IPrompt*> prompts = _unlockedPrompts;
    prompts.insert(prompts.end(), _displayedPrompts.begin(), _displayedPrompts.end());
    return prompts;
}

std::vector<IPrompt*> PromptGroup::UpdateGroupAndReturnPriorityQueue() {
    // Returns before the update, so this call does not advance a group that has no high-priority
    // pass.
    if (!_useHighPriorityQueue) return {};
    UpdateGroup();
    auto prompts = Candidates();
    // Cooldown is not looked at here: a prompt still cooling down can be queued if this pass has
    // not used it yet.
    std::erase_if(prompts, [](IPrompt* prompt) { return prompt->GetHighPriorityUsed(); });
    return ByPriority(std::move(prompts));
}

std::vector<IPrompt*> PromptGroup::UpdateGroupAndReturnQueue() {
    UpdateGroup();
    auto prompts = Candidates();
    // Displayed prompts stay candidates, so one can come up again after its cooldown until it is
    // dismissed.
    std::erase_if(prompts, [](IPrompt* prompt) { return prompt->IsOnCooldown(); });
    return ByPriority(std::move(prompts));
}

void PromptGroup::TriggerGroup(TriggerEvent event) {
    // A copy: updaters may move prompts between the lists while this runs.
    std::vector<IPrompt*> prompts = _unlockedPrompts;
    prompts.insert(prompts.end(), _availablePrompts.begin(), _availablePrompts.end());
    prompts.insert(prompts.end(), _displayedPrompts.begin(), _displayedPrompts.end());
    // A prompt that changes lists during the loop is still triggered just once. The copy holds
    // plain pointers, so no updater may destroy a prompt here.
    for (IPrompt* prompt : prompts) prompt->TriggerEvent(event);
}

void PromptGroup::RemovePrompt(IPrompt& prompt) {
    // All the lists are searched rather than the one for the current state, because a prompt just
    // shown can still sit among the unlocked ones.
    Remove(_displayedPrompts, prompt);
    Remove(_unlockedPrompts, prompt);
    Remove(_availablePrompts, prompt);
}

void PromptGroup::ResetCooldowns() {
    if (!_shouldResetCooldown) return;
    for (const auto* list : {&_unlockedPrompts, &_availablePrompts, &_displayedPrompts})
        for (IPrompt* prompt : std::vector<IPrompt*>(*list)) prompt->SetLastDisplayTimestamp(0);
}

}  // namespace game
