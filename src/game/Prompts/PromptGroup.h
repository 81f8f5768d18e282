#pragma once

// A group of prompts, sorted by state, and the queues shown from it.

#include "game/Prompts/PromptTypes.h"

#include <string>
#include <vector>

namespace game {

/// The prompts of one group, sorted by state, and the queues the prompt service shows from. A
/// dismissed prompt is in no list. Prompts are owned by the service; the group only points at them.
class PromptGroup {
public:
    PromptGroup(std::string groupId, int priority, bool shouldResetCooldown, bool useHighPriorityQueue);

    const std::string& GroupId() const { return _groupId; }
    int Priority() const { return _priority; }
    bool ShouldResetCooldown() const { return _shouldResetCooldown; }

    /// Files the prompt under its state and follows its forced changes from then on.
    void AddPrompt(IPrompt& prompt);
    /// Unlocks what may unlock, takes in what the queue showed, and dismisses what is done.
    void UpdateGroup();
    /// Unlocked then displayed prompts never shown by the high-priority pass, by priority;
    /// empty for a group that does not use that pass. Cooldowns do not count here.
    std::vector<IPrompt*> UpdateGroupAndReturnPriorityQueue();
    /// Unlocked then displayed prompts off cooldown, by priority.
    std::vector<IPrompt*> UpdateGroupAndReturnQueue();
    /// Runs the event's updaters of every listed prompt: unlocked, then available, then displayed.
    void TriggerGroup(TriggerEvent event);
    void RemovePrompt(IPrompt& prompt);
    /// Takes every listed prompt off cooldown, when the group is set to.
    void ResetCooldowns();

    const std::vector<IPrompt*>& AvailablePrompts() const { return _availablePrompts; }
    const std::vector<IPrompt*>& UnlockedPrompts() const { return _unlockedPrompts; }
    const std::vector<IPrompt*>& DisplayedPrompts() const { return _displayedPrompts; }

private:
    void HandlePromptForceChangeState(IPrompt& prompt, PromptState oldState, PromptState newState);
    std::vector<IPrompt*>* ListOf(PromptState state);
    std::vector<IPrompt*> Candidates() const;

    bool _shouldResetCooldown;
    bool _useHighPriorityQueue;
    std::string _groupId;
    int _priority;
    std::vector<IPrompt*> _displayedPrompts;
    std::vector<IPrompt*> _unlockedPrompts;
    std::vector<IPrompt*> _availablePrompts;
};

}  // namespace game
