#pragma once

// One prompt as the queue sees it.

#include "engine/rx/Subject.h"
#include "game/Prompts/PromptTypes.h"

#include <boost/describe/class.hpp>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace core {
class ITimeProvider;
}

namespace game {

/// One updater of a prompt, with the states it may run in.
struct UpdaterWrapper {
    std::unique_ptr<IUpdater> Updater;
    bool isStateSpecified = false;
    bool triggerIfAvailable = false;
    bool triggerIfUnlocked = false;
    bool triggerIfDisplayed = false;
    bool triggerIfDismissed = false;

    /// Any state when none is specified; otherwise only the ticked ones. A value outside the
    /// four states throws `std::out_of_range` naming "state".
    bool ShouldUpdate(PromptState state) const;
};

/// A live prompt: its saved record, its conditions, its priority and its updaters, built once from
/// the designer's data. It is also the owner its conditions are evaluated for.
class PromptEntry final : public IPrompt, public IEntry {
public:
    PromptEntry(std::string id, std::shared_ptr<const game::PromptConfigData> config,
                IPromptRepository& repository, IPriorityCalculatorFactory& priorityFactory,
                IConditionFactory& conditionFactory, IUpdaterFactory& updaterFactory,
                core::ITimeProvider& time);

    const std::string& GroupId() const override { return _config->GroupId; }
    const std::string& Id() const override { return _id; }
    PromptState CurrentState() const override { return _promptData.CurrentState; }
    const game::PromptConfigData& PromptConfigData() const override { return *_config; }
    void ChangeState(PromptState state) override;
    void SetLastDisplayTimestamp(std::int64_t unixSeconds) override;
    void SetDisplayCount(int count) override;
    void ForceChangeState(PromptState state) override;
    void MarkDisplayed(bool highPriorityQueueUsed) override;
    bool IsOnCooldown() const override;
    int GetPriority() const override;
    bool ShouldUnlock() override;
    bool ShouldDismiss() override;
    PromptData GetData() const override { return _promptData.GetCopy(); }
    void TriggerEvent(game::TriggerEvent event) override;
    void SetStateChangeHandler(StateChangeHandler handler) override {
        _handlePromptForceChangeState = std::move(handler);
    }
    bool GetHighPriorityUsed() const override { return _promptData.HighPriorityQueueUsed; }

    std::string GetId() const override { return _id; }
    int GetDisplayCount() const override { return _promptData.DisplayCount; }

    /// "RateUs (group Engagement, state Displayed, shown 2 times)", for log lines.
    std::string ToString() const;

    /// Each new state set by `ChangeState` or `ForceChangeState`; a show (`MarkDisplayed`) is not
    /// announced.
    engine::Subject<PromptState> OnStateChanged;

protected:
    const ConditionProviders& Providers() const override { return _conditionProviders; }

private:
    void Save() { _repository.Save(_id, _promptData); }

    std::string _id;
    std::shared_ptr<const game::PromptConfigData> _config;
    IPromptRepository& _repository;
    core::ITimeProvider& _time;
    PromptData _promptData;
    ConditionProviders _conditionProviders;
    std::vector<std::unique_ptr<ICondition>> _unlockConditions;
    std::vector<std::unique_ptr<ICondition>> _dismissConditions;
    std::unique_ptr<IPromptPriorityCalculator> _priorityCalculator;
    std::map<game::TriggerEvent, std::vector<UpdaterWrapper>> _updaters;
    StateChangeHandler _handlePromptForceChangeState;
};

/// Builds live prompts from the designer's data, with the save, the clock and the factories of
/// their conditions, priorities and updaters.
class PromptEntryFactory {
public:
    PromptEntryFactory(IPromptRepository& repository, IPriorityCalculatorFactory& priorityFactory,
                       IConditionFactory& conditionFactory, IUpdaterFactory& updaterFactory,
                       core::ITimeProvider& time)
        : _repository(repository),
          _priorityFactory(priorityFactory),
          _conditionFactory(conditionFactory),
          _updaterFactory(updaterFactory),
          _time(time) {}

    std::unique_ptr<PromptEntry> Create(std::string id,
                                        std::shared_ptr<const game::PromptConfigData> config) {
        return std::make_unique<PromptEntry>(std::move(id), std::move(config), _repository, _priorityFactory,
                                             _conditionFactory, _updaterFactory, _time);
    }

private:
    IPromptRepository& _repository;
    IPriorityCalculatorFactory& _priorityFactory;
    IConditionFactory& _conditionFactory;
    IUpdaterFactory& _updaterFactory;
    core::ITimeProvider& _time;
};

}  // namespace game
