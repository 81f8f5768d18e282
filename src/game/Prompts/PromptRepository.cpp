/*
 * Keeps prompt records in the save, keyed by prompt id. Writes and deletes go through commands
 * handed to the save applier, while loads read the saved table directly.
 */
#include "game/Prompts/PromptRepository.h"

#include "game/SaveGame/Save.h"

namespace game {

void PromptWriteCommand::Execute() {
    // The values follow the member order of PromptDto, where the timestamp comes before the flag,
    // unlike in PromptData. The id is not among them, as it is the key; Load puts it back.
    Save().PromptSave.Prompts.Set(
        PromptId, PromptDto{static_cast<std::int32_t>(Prompt.CurrentState), Prompt.DisplayCount,
                            Prompt.LastDisplayTimestamp, Prompt.HighPriorityQueueUsed});
}

void PromptDeleteCommand::Execute() { Save().PromptSave.Prompts.Remove(PromptId); }

void PromptRepository::Save(const std::string& promptId, const PromptData& prompt) {
    _save.Apply(PromptWriteCommand(promptId, prompt));
}

PromptData PromptRepository::Load(const std::string& promptId) const {
    PromptData data;
    data.Id = promptId;
    const auto& prompts = _save.Save().PromptSave.Prompts;
    if (const auto saved = prompts.TryGetValue(promptId)) {
        // A state from a newer or edited save that this game does not know starts the prompt over.
        data.CurrentState = saved->CurrentState >= 0 && saved->CurrentState <= 3
                                ? static_cast<PromptState>(saved->CurrentState)
                                : PromptState::Available;
        // Taken over even when the state fell back: a saved state of 7 with a count of 4 loads as
        // Available with a count of 4.
        data.DisplayCount = saved->DisplayCount;
        data.LastDisplayTimestamp = saved->LastDisplayTimestamp;
        data.HighPriorityQueueUsed = saved->HighPriorityQueueUsed;
    }
    return data;
}

void PromptRepository::Delete(const std::string& promptId) { _save.Apply(PromptDeleteCommand(promptId)); }

}  // namespace game
