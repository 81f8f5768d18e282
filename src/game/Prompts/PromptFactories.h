#pragma once

// Prompt priorities and updaters, made from their data.

#include "game/Prompts/PromptTypes.h"

#include <boost/describe/class.hpp>

#include <climits>
#include <memory>
#include <vector>

namespace game {

/// A priority the designer wrote down.
class StaticPromptPriority final : public IPromptPriorityCalculator {
public:
    explicit StaticPromptPriority(int priority) : _priority(priority) {}
    int GetPriority() const override { return _priority; }

private:
    int _priority;
};

class PriorityCalculatorFactory final : public IPriorityCalculatorFactory {
public:
    static constexpr int LowestPriority = INT_MIN;
    std::unique_ptr<IPromptPriorityCalculator> Create(const IPromptPriorityCalculatorData* data) override;

    BOOST_DESCRIBE_CLASS(PriorityCalculatorFactory, (IPriorityCalculatorFactory), (), (), ())
};

/// Takes the prompt off cooldown, whatever else holds.
class ResetCooldown final : public IUpdater {
public:
    explicit ResetCooldown(IPrompt& prompt) : _prompt(prompt) {}
    void Update() override { _prompt.SetLastDisplayTimestamp(0); }

private:
    IPrompt& _prompt;
};

/// The conditions of an updater: all of them are evaluated every time, and all must hold.
class UpdaterConditions {
public:
    UpdaterConditions(const ConditionList& records, const ConditionMaker& makeCondition);
    bool AllHold();

private:
    std::vector<std::unique_ptr<ICondition>> _conditions;
};

/// Starts the prompt over when its conditions hold: available, off cooldown, never shown. Whether
/// the high-priority pass has shown it stays as it was.
class ResetPromptUpdater final : public IUpdater {
public:
    ResetPromptUpdater(const ResetPromptData& data, IPrompt& prompt, const ConditionMaker& makeCondition)
        : _prompt(prompt), _conditions(data.Conditions, makeCondition) {}
    void Update() override;

private:
    IPrompt& _prompt;
    UpdaterConditions _conditions;
};

class ForceChangeState final : public IUpdater {
public:
    ForceChangeState(const ForceChangeStateData& data, IPrompt& prompt, const ConditionMaker& makeCondition)
        : _state(data.State), _prompt(prompt), _conditions(data.Conditions, makeCondition) {}
    void Update() override;

private:
    PromptState _state;
    IPrompt& _prompt;
    UpdaterConditions _conditions;
};

class UpdaterFactory final : public IUpdaterFactory {
public:
    std::unique_ptr<IUpdater> Create(const IUpdaterData* data, IPrompt& prompt,
                                     const ConditionMaker& makeCondition) override;

    BOOST_DESCRIBE_CLASS(UpdaterFactory, (IUpdaterFactory), (), (), ())
};

}  // namespace game
