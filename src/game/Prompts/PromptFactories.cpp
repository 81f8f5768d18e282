/*
 * Registers the updater and priority records and turns them into the objects that act on a prompt.
 * The factories choose a class by the record's dynamic type, and the conditional updaters change
 * the prompt through its own methods once their conditions hold.
 */
#include "game/Prompts/PromptFactories.h"

#include "engine/assets/Reflect.h"

RAILHEAD_RECORD(game::IUpdaterData, game::ResetCooldownData);
RAILHEAD_RECORD(game::IUpdaterData, game::ResetPromptData);
RAILHEAD_RECORD(game::IUpdaterData, game::ForceChangeStateData);
RAILHEAD_RECORD(game::IPromptPriorityCalculatorData, game::StaticPromptPriorityData);

namespace game {

std::unique_ptr<IPromptPriorityCalculator> PriorityCalculatorFactory::Create(
    const IPromptPriorityCalculatorData* data) {
    if (const auto* fixed = dynamic_cast<const StaticPromptPriorityData*>(data))
        return std::make_unique<StaticPromptPriority>(fixed->Priority);
    // A null or unknown record ends here too, so PromptEntry can use the result unchecked and the
    // prompt sorts last.
    return std::make_unique<StaticPromptPriority>(LowestPriority);
}

UpdaterConditions::UpdaterConditions(const ConditionList& records, const ConditionMaker& makeCondition) {
    for (const auto& record : records) _conditions.push_back(makeCondition(record.get()));
}

bool UpdaterConditions::AllHold() {
    bool all = true;
    // Evaluates each condition even after a failure; an empty list holds, so such an updater
    // always acts.
    for (auto& condition : _conditions) all = condition->ConditionResolved() && all;
    return all;
}

void ResetPromptUpdater::Update() {
    if (!_conditions.AllHold()) return;
    // A forced change, not a plain one, so that the group moves the prompt to its available list.
    _prompt.ForceChangeState(PromptState::Available);
    _prompt.SetLastDisplayTimestamp(0);
    _prompt.SetDisplayCount(0);
}

void ForceChangeState::Update() {
    if (_conditions.AllHold()) _prompt.ForceChangeState(_state);
}

std::unique_ptr<IUpdater> UpdaterFactory::Create(const IUpdaterData* data, IPrompt& prompt,
                                                 const ConditionMaker& makeCondition) {
    if (dynamic_cast<const ResetCooldownData*>(data)) return std::make_unique<ResetCooldown>(prompt);
    if (const auto* reset = dynamic_cast<const ResetPromptData*>(data))
        return std::make_unique<ResetPromptUpdater>(*reset, prompt, makeCondition);
    if (const auto* force = dynamic_cast<const ForceChangeStateData*>(data))
        return std::make_unique<ForceChangeState>(*force, prompt, makeCondition);
    // A null or unknown record makes no updater; PromptEntry skips it.
    return nullptr;
}

}  // namespace game
